/*
 * Checks the card table's layout, the card record objects and the card list with its dialogs, all
 * against real tables made in temporary directories. The tests derive from the CardTest fixture,
 * whose createCards builds the table and whose type and press queue keystrokes. Because a dialog
 * runs to its end inside the call that opens it, keys are queued before that call. Results are
 * then read back from the table with column, not from the record object, so the checks see what
 * was really stored.
 */
#include "apps/card/card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/card/card_array.h"
#include "apps/card/card_test_support.h"
#include "apps/card2/card2.h"
#include "tables/dbf_dialog.h"
#include "xbase/index.h"

namespace quillon {
namespace {

class CardTableTest : public testing::CardTest {};

TEST_F(CardTableTest, TableHasTheColumnsAndTagsOfCard2) {
  Table* t = createCards();
  ASSERT_NE(t, nullptr);
  const struct {
    const char* name;
    char type;
    int length;
  } columns[] = {{"KEYTHIS", 'C', 8}, {"DATECRT", 'D', 8}, {"DATEUPDT", 'D', 8},
                 {"COMPANY", 'C', 30}, {"CONTACT", 'C', 25}, {"PHONE1", 'C', 15},
                 {"PHONE2", 'C', 15},  {"STREET", 'C', 30},  {"CITY", 'C', 20},
                 {"STATE", 'C', 2},    {"ZIPCODE", 'C', 9},  {"NOTES", 'C', 60},
                 {"CRDFILE", 'C', 8}};
  // Stops the test on a mismatch, since the loop below asks for fields 1 to 13 and would otherwise
  // reach for columns that are not there.
  ASSERT_EQ(t->fieldCount(), 13);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(columns[i].name);
    // Table fields are numbered from 1 and the array from 0, so columns[0], KEYTHIS, is compared
    // with field 1.
    EXPECT_EQ(t->field(i + 1)->name(), columns[i].name);
    EXPECT_EQ(t->field(i + 1)->type(), columns[i].type);
    EXPECT_EQ(t->field(i + 1)->length(), columns[i].length);
  }
  // The dated keyed record's tags, then COMPANY and ZIPCODE; none on
  // CRDFILE.
  const struct {
    // Each name is the prefix "CARD2" given to DefineTags followed by the number of the field the
    // tag is on: COMPANY is field 4, giving CARD24, and ZIPCODE is field 11, giving CARD211.
    const char* name;
    const char* expression;
    bool unique;
  } tags[] = {{"CARD21", "KEYTHIS", true},
              {"CARD22", "DATECRT", false},
              {"CARD23", "DATEUPDT", false},
              {"CARD24", "COMPANY", false},
              {"CARD211", "ZIPCODE", false}};
  std::vector<std::string> names;
  // The walk starts from null and ends when nextTag returns null. It yields the tags in their
  // order in the index, which the lookup by name further down cannot check.
  for (Tag* tag = t->nextTag(nullptr); tag != nullptr; tag = t->nextTag(tag)) {
    names.push_back(tag->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"CARD21", "CARD22", "CARD23", "CARD24", "CARD211"}));
  for (const auto& c : tags) {
    SCOPED_TRACE(c.name);
    Tag* tag = t->tag(c.name);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->expressionText(), c.expression);
    EXPECT_EQ(tag->unique(), c.unique);
  }
}

TEST_F(CardTableTest, RecordsKeepTheirFieldsInTableOrder) {
  Card card;
  Card2 filed;
  EXPECT_EQ(card.BaseFieldCount(), 12);
  EXPECT_EQ(filed.BaseFieldCount(), 13);
  ASSERT_EQ(card.Fields().size(), 12u);
  ASSERT_EQ(filed.Fields().size(), 13u);
  // A field's position in Fields() must be its number less one, so the order in which constructors
  // add fields matters: CRDFILE, number 13, has to come after the twelve of Card.
  for (int16_t n = 1; n <= 13; ++n) EXPECT_EQ(filed.Fields()[n - 1]->fieldNumber(), n);
  EXPECT_TRUE(card.isA("Card"));
  EXPECT_TRUE(card.isA("DatedDbObj"));
  EXPECT_TRUE(filed.isA("Card"));
  // A new card is blank.
  char value[64];
  for (DataField* f : filed.Fields()) {
    // Leaves out the key and the two date stamps, so only COMPANY to CRDFILE are checked.
    if (f->fieldNumber() <= 3) continue;
    f->GetString(value, sizeof value);
    // Finding no character other than a blank passes both for an empty string and for one padded
    // with spaces.
    EXPECT_EQ(std::string(value).find_first_not_of(' '), std::string::npos) << f->fieldNumber();
  }
}

TEST_F(CardTableTest, AnAllBlankCardIsSavedWithItsKeyAndStamps) {
  Table* t = createCards();
  ASSERT_NE(t, nullptr);
  Card2 card;
  ASSERT_EQ(card.SetAppend(t), 0);
  EXPECT_EQ(card.ErrorText(nullptr), nullptr);
  ASSERT_EQ(card.Save(), 0);
  EXPECT_EQ(t->recordCount(), 1);
  // The first card saved in an empty table gets the key of eight zeros, and its creation date is
  // the day the fixture's constructor set with setTodayOverride.
  EXPECT_EQ(column(t, 1, "KEYTHIS"), "00000000");
  EXPECT_EQ(column(t, 1, "DATECRT"), "20240513");
  EXPECT_EQ(column(t, 1, "COMPANY"), "");
}

// Telephone numbers and postal codes typed through their templates are
// stored as digits and shown through the templates again.
TEST_F(CardTableTest, PhoneAndZipAreStoredAsDigitsAndShownThroughTheirTemplates) {
  const struct {
    const char* phone;  // typed in the Phone(1) entry
    const char* zip;    // typed in the Zipcode entry
    const char* storedPhone;
    const char* storedZip;
    const char* row;  // COMPANY, PHONE1, CONTACT, trailing blanks cut
  } cases[] = {
      {"2125551234", "10001", "2125551234", "10001",
       "Acme                            (212)555-1234 x       Ann"},
      {"212555123442", "100011234", "212555123442", "100011234",
       "Acme                            (212)555-1234 x42     Ann"},
      // The templates take only what fits their positions (the area
      // code's second digit is 0 or 1); the literals are never stored.
      {"2x1y2", "1-2", "212", "12", "Acme                            (212)   -     x       Ann"},
  };
  // Each case has its own directory and table, so the appended card is record 1 and row 0 every
  // time. In the last case "2x1y2" loses x and y and is stored as 212, and the row then shows the
  // phone template with its remaining positions blank.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    TemporaryDirectory dir("quillon_card_phone");
    Field4info fields(env_);
    // Uses Card's own definition, so this table has twelve columns and no CRDFILE.
    Card::DefineFields(fields);
    Tag4info tags(env_);
    Card::DefineTags(tags, "CARDS");
    Table* t = env_.create(dir / "CARDS.DBF", fields, &tags);
    ASSERT_NE(t, nullptr);
    Card work;
    CardArray list(&screen_, &work, t);
    type("Acme");
    press(key::Tab);
    type("Ann");
    press(key::Tab);
    type(c.phone);
    for (int i = 0; i < 5; ++i) press(key::Tab);  // PHONE2, STREET, CITY, STATE, ZIPCODE
    type(c.zip);
    press(key::alt('a'));
    EXPECT_EQ(list.appendRecord(), 0);
    EXPECT_TRUE(shown("New Card"));
    EXPECT_EQ(column(t, 1, "PHONE1"), c.storedPhone);
    EXPECT_EQ(column(t, 1, "ZIPCODE"), c.storedZip);
    std::string row = list.rowText(0);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.row);
    // Closes the table while its directory still exists, as dir is destroyed at the end of the
    // iteration.
    env_.close(t);
  }
}

TEST_F(CardTableTest, CardListDefaultsAndDialogs) {
  Table* t = createCards({{"Acme", "", "Ann"}});
  ASSERT_NE(t, nullptr);
  Card work;
  CardArray list(&screen_, &work, t);
  EXPECT_TRUE(list.isA("CardArray"));
  EXPECT_TRUE(list.isA("DbObjectArray"));
  // The text itself is not needed; the call makes sure a row has been formatted before
  // displayFields is read.
  list.rowText(0);
  ASSERT_EQ(list.displayFields().size(), 3u);
  EXPECT_EQ(list.displayFields()[0]->fieldNumber(), Card::kCompany);
  EXPECT_EQ(list.displayFields()[1]->fieldNumber(), Card::kPhone1);
  EXPECT_EQ(list.displayFields()[2]->fieldNumber(), Card::kContact);

  std::unique_ptr<DbObject> fresh = list.GetTempObject();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isA("Card"));
  // The dialog works on fresh without owning it, so fresh is declared first and therefore
  // destroyed after the dialog.
  std::unique_ptr<DbfDialog> adding = list.createNewDialog(fresh.get());
  ASSERT_NE(adding, nullptr);
  EXPECT_STREQ(adding->title(), "New Card");
  std::unique_ptr<DbfDialog> editing = list.createEditDialog();
  ASSERT_NE(editing, nullptr);
  EXPECT_STREQ(editing->title(), "Edit Card");
  EXPECT_EQ(editing->record(), &work);
  // Only a card can be edited in a card dialog.
  DbObject other;
  EXPECT_EQ(list.createNewDialog(&other), nullptr);
  EXPECT_EQ(list.createNewDialog(nullptr), nullptr);
}

}  // namespace
}  // namespace quillon
