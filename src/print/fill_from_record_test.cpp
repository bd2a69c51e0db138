#include "print/fill_from_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/record_test_support.h"
#include "print/print_page.h"
#include "print/print_script.h"
#include "print/print_test_support.h"
#include "xbase/engine_result.h"

namespace quillon {
namespace {

using quillon::testing::RecordTest;
using quillon::testing::SampleRecord;

class FillFromRecordTest : public RecordTest {
 protected:
  void SetUp() override {
    table_ = createSample("CARD2");
    ASSERT_NE(table_, nullptr);
    table_->setAlias("CARD2");
    ASSERT_EQ(table_->appendStart(), 0);
    const char* values[] = {"K1", "20240101", "20240102", "  Acme Ltd", "AB", "19700102",
                            "100011234", "212555123400042", "T", "   12.50", "     7"};
    for (int16_t n = 1; n <= 11; ++n) table_->field(n)->assign(values[n - 1]);
    ASSERT_EQ(table_->append(), 0);
    ASSERT_EQ(table_->go(1), kEngineOk);
    ASSERT_EQ(record_.Attach(table_), 0);
  }
  // Runs the script lines on page, then fills it from the record.
  void fill(PrintPage& page, const std::vector<std::string>& script, const char* alias = "CARD2") {
    for (const std::string& line : script) ASSERT_EQ(runScriptLine(page, line), 0) << line;
    fillFromRecord(page, record_, alias);
  }

  Table* table_ = nullptr;
  SampleRecord record_;
};

TEST_F(FillFromRecordTest, PlaceholdersShowTheRecordsValues) {
  const struct {
    const char* placeholder;
    std::string shown;  // line 0 of a 2 x 40 page
  } cases[] = {
      {"$P0,0(CARD2:NAME)", "Acme Ltd"},                       // trimmed of its blanks
      {"$P2,0(card2:name)", "  Acme Ltd"},                     // names match in any case
      {"$P0,0(CARD2:NAME:4)", "Acme"},                         // the first 4
      {"$R30,0(CARD2:NAME:3)", std::string(27, ' ') + "Ltd"},  // the last 3, ending at 29
      {"$C20,0(CARD2:ZIP)", std::string(15, ' ') + "10001-1234"},  // through its template
      {"$R20,0(CARD2:PHONE)", "(212)555-1234 x00042"},
      {"$P30,0(CARD2:BORN)", std::string(30, ' ') + "1970/01/02"},
      {"$P0,0(CARD2:CODE)", "AB"},
      {"$P0,0(CARD2:KEYTHIS)", "K1"},
      {"$P38,0(CARD2:AMOUNT)", std::string(38, ' ') + "12"},  // cut at the page edge
      {"$P0,0(OTHER:NAME)", ""},                                // another alias
      {"$P0,0(CARD2:NOSUCH)", ""},                              // no such field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placeholder);
    PrintPage page(2, 40);
    fill(page, {c.placeholder});
    EXPECT_EQ(shownLine(page, 0), c.shown);
  }
}

// What a template shows after the last character given is left out: a zip
// of five digits has no dash, a telephone number without an extension no
// " x", a blank one nothing.
TEST_F(FillFromRecordTest, ATemplateShowsNoLiteralsAfterTheLastCharacterGiven) {
  const struct {
    const char* zip;
    const char* phone;
    std::string shown;
  } cases[] = {
      {"60601", "2125551234", "60601" + std::string(15, ' ') + "(212)555-1234"},
      {"", "   5551234", std::string(20, ' ') + "(   )555-1234"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    record_.zip.SetString(c.zip);
    record_.phone.SetString(c.phone);
    PrintPage page(1, 40);
    fill(page, {"$P0,0(CARD2:ZIP)", "$P20,0(CARD2:PHONE)"});
    EXPECT_EQ(shownLine(page, 0), c.shown);
  }
}

TEST_F(FillFromRecordTest, EveryMatchingPlaceholderIsFilled) {
  PrintPage page(3, 40);
  fill(page, {"[0,0,39,2]", "$P1,1(CARD2:NAME)", "$R39,1(CARD2:NAME)"});
  EXPECT_EQ(shownLine(page, 1), "\xB3" "Acme Ltd" + std::string(22, ' ') + "Acme Ltd\xB3");
}

TEST_F(FillFromRecordTest, AnotherAliasFillsOnlyItsOwnPlaceholders) {
  PrintPage page(2, 40);
  fill(page, {"$P0,0(CARD2:NAME)", "$P0,1(LABELS:NAME)"}, "labels");
  EXPECT_EQ(shownLine(page, 0), "");
  EXPECT_EQ(shownLine(page, 1), "Acme Ltd");
  fillFromRecord(page, record_, nullptr);  // no alias matches no placeholder
  EXPECT_EQ(shownLine(page, 0), "");
}

}  // namespace
}  // namespace quillon
