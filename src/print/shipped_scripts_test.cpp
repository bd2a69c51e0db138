// The print scripts shipped in share/: they run without an error and lay
// out a card of the card table's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/db_object.h"
#include "data/phone_data_field.h"
#include "data/text_data_field.h"
#include "data/zip_data_field.h"
#include "platform/file_system.h"
#include "print/fill_from_record.h"
#include "print/print_page.h"
#include "print/print_script.h"
#include "print/print_test_support.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

// Ends in a slash, so a test adds just the script's file name.
const std::string kShare = std::string(QUILLON_SOURCE_DIR) + "/share/";

// The columns of the card table the scripts name.
class CardLike : public DbObject {
 public:
  // Members are constructed before this body runs, so the fields are complete objects when their
  // addresses are handed to AddField.
  CardLike() {
    for (DataField* f : std::initializer_list<DataField*>{&company, &contact, &phone1, &phone2,
                                                          &street, &city, &state, &zip, &notes}) {
      AddField(f);
    }
  }
  // The order and widths here must agree with the fields below: the second constructor argument is
  // the column's position, counted from 1, and a text field's third is its width. CITY, for
  // example, is the sixth column and 20 wide, as in city{0, 6, 20}.
  static void DefineFields(Field4info& fields) {
    fields.add("COMPANY", 'C', 30, 0);
    fields.add("CONTACT", 'C', 25, 0);
    fields.add("PHONE1", 'C', 15, 0);
    fields.add("PHONE2", 'C', 15, 0);
    fields.add("STREET", 'C', 30, 0);
    fields.add("CITY", 'C', 20, 0);
    fields.add("STATE", 'C', 2, 0);
    fields.add("ZIPCODE", 'C', 9, 0);
    fields.add("NOTES", 'C', 60, 0);
  }

  TextDataField company{0, 1, 30};
  TextDataField contact{0, 2, 25};
  PhoneDataField phone1{0, 3};
  PhoneDataField phone2{0, 4};
  TextDataField street{0, 5, 30};
  TextDataField city{0, 6, 20};
  TextDataField state{0, 7, 2};
  ZipDataField zip{0, 8};
  TextDataField notes{0, 9, 60};
};

class ShippedScriptsTest : public ::testing::Test {
 protected:
  // Builds a table of one record and attaches the card to it. The record must be appended and made
  // current before Attach, and the alias is the name the tests later pass to fillFromRecord.
  void SetUp() override {
    Field4info fields(env_);
    CardLike::DefineFields(fields);
    Table* table = env_.create(dir_ / "CARD2.DBF", fields, nullptr);
    ASSERT_NE(table, nullptr);
    table->setAlias("CARD2");
    ASSERT_EQ(table->appendStart(), 0);
    // Phone and zip are stored as bare digits, and the page shows them formatted: 212555123400042
    // becomes (212)555-1234 x00042, the last five digits being the extension. The empty second
    // phone covers a blank column.
    const char* values[] = {"Acme Widgets Ltd", "Ann Smith",    "212555123400042",
                            "",                 "1 Main Street", "Springfield",
                            "IL",               "627011234",    "Call before noon"};
    // Table fields count from 1 and the array from 0, hence n - 1.
    for (int16_t n = 1; n <= 9; ++n) table->field(n)->assign(values[n - 1]);
    ASSERT_EQ(table->append(), 0);
    ASSERT_EQ(table->go(1), kEngineOk);
    ASSERT_EQ(card_.Attach(table), 0);
  }

  // Members are destroyed in reverse order, so the card goes first, then the environment, and the
  // directory holding the table file last.
  TemporaryDirectory dir_{"quillon_shipped_scripts"};
  CODE4 env_;
  CardLike card_;
};

TEST_F(ShippedScriptsTest, TheCardLayoutFillsAPage) {
  // 58 lines of 72 columns. The frame takes the full width: a corner, 70 line characters and a
  // corner.
  PrintPage page(58, 72);
  ASSERT_EQ(runScript(page, (kShare + "CARD.SPC").c_str()), 0);
  // The script has to run first, since it lays out the places that the record's values then fill.
  fillFromRecord(page, card_, "CARD2");
  const std::vector<std::string> lines = shownLines(page);
  EXPECT_EQ(lines[0], "\xDA" + std::string(70, '\xC4') + "\xBF");
  EXPECT_NE(lines[1].find("Company Card"), std::string::npos);
  // The card file beside the company (this table has none to show).
  EXPECT_EQ(lines[3], "\xB3 Company:  Acme Widgets Ltd" + std::string(16, ' ') + "File:" +
                          std::string(22, ' ') + "\xB3");
  EXPECT_NE(lines[5].find("Phone(1): (212)555-1234 x00042"), std::string::npos);
  EXPECT_NE(lines[7].find("State:    IL"), std::string::npos);
  EXPECT_NE(lines[8].find("Zipcode:  62701-1234"), std::string::npos);
  EXPECT_NE(lines[10].find("Notes:"), std::string::npos);
  // Adds up to the full 72 columns: border and blank (2), the note (16), 53 blanks and the border.
  // A shift of one column would fail here.
  EXPECT_EQ(lines[11], "\xB3 Call before noon" + std::string(53, ' ') + "\xB3");
  EXPECT_EQ(lines[12], "\xC0" + std::string(70, '\xC4') + "\xD9");
  // The first line below the frame is blank, which shownLine cuts to an empty string.
  EXPECT_EQ(lines[13], "");
}

// On the narrowest label of the shipped sheets (LAB_WIDE 26: 25 columns).
TEST_F(ShippedScriptsTest, TheLabelLayoutFillsALabel) {
  // The city line just fits: "Springfield IL 62701-1234" is 11 + 1 + 2 + 1 + 10 = 25 characters.
  PrintPage label(8, 25);
  ASSERT_EQ(runScript(label, (kShare + "LABEL.SPC").c_str()), 0);
  fillFromRecord(label, card_, "CARD2");
  EXPECT_EQ(shownLines(label),
            (std::vector<std::string>{"", "Acme Widgets Ltd", "Ann Smith", "1 Main Street",
                                      "Springfield IL 62701-1234", "", "", ""}));
}

}  // namespace
}  // namespace quillon
