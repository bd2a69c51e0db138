/*
 * Checks field conversion against a real table in both directions: text to stored bytes, refusals
 * with their reasons, and stored bytes back to text. Each test gets a fresh table from the fixture
 * and runs a list of cases through it, looking fields up by name. The import tests append no
 * record, while the export test appends two and moves between them.
 */
#include "dbftool/field_text.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

class FieldTextTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can use table_ without
  // a null check.
  void SetUp() override {
    Field4info fields(env_);
    fields.add("NAME", 'C', 5, 0);
    // Eight characters with two decimals leave five before the point, or four after a minus sign:
    // 99999.99 and -9999.99 both fill the field.
    fields.add("AMOUNT", 'N', 8, 2);
    fields.add("QTY", 'N', 5, 0);
    fields.add("BORN", 'D', 8, 0);
    fields.add("OK", 'L', 1, 0);
    fields.add("NOTES", 'M', 10, 0);
    // One character wide, so that even -1 is too long and the message has to use the singular.
    fields.add("DIGIT", 'N', 1, 0);
    table_ = env_.create(dir_ / "T.DBF", fields);
    ASSERT_NE(table_, nullptr);
  }

  CODE4 env_;
  TemporaryDirectory dir_{"dbftool-field"};
  Table* table_ = nullptr;
};

TEST_F(FieldTextTest, ImportStoresExactlyWhatTheFieldHolds) {
  struct Case {
    const char* field;
    const char* text;
    const char* stored;
  };
  // Stored text is in code page 437, where ü is the single byte 0x81, so mül takes three bytes and
  // two blanks fill the field. Numbers are set to the right with the field's decimals: 12.5
  // becomes 12.50, five characters after three blanks.
  const Case cases[] = {
      {"NAME", "ab", "ab   "},
      {"NAME", "abcde   ", "abcde"},  // trailing blanks beyond the field cost nothing
      {"NAME", " x", " x   "},
      {"NAME", "m\u00fcl", "m\x81l  "},
      {"NAME", "", "     "},
      {"AMOUNT", "12.5", "   12.50"},
      {"AMOUNT", "-0.01", "   -0.01"},
      {"AMOUNT", "+7", "    7.00"},
      {"AMOUNT", ".5", "    0.50"},
      {"AMOUNT", "007.10", "    7.10"},
      {"AMOUNT", "1.2300", "    1.23"},  // zeros past the decimals lose nothing
      {"AMOUNT", "-0.00", "    0.00"},
      {"AMOUNT", "99999.99", "99999.99"},
      {"AMOUNT", "-9999.99", "-9999.99"},
      {"AMOUNT", "  3 ", "    3.00"},
      {"AMOUNT", "", "        "},
      {"QTY", "-9999", "-9999"},
      {"BORN", "20000229", "20000229"},
      {"BORN", "", "        "},
      {"OK", "T", "T"},
      {"OK", "y", "T"},
      {"OK", "f", "F"},
      {"OK", "N", "F"},
      {"OK", "", " "},
      {"NOTES", "line\r\nnext \u00e9", "line\r\nnext \x82"},
  };
  for (const Case& c : cases) {
    // New strings for each case, so a result left by an earlier one cannot pass for this one's.
    std::string stored, why;
    EXPECT_TRUE(importFieldText(*table_->field(c.field), c.text, &stored, &why))
        << c.field << " " << c.text << ": " << why;
    EXPECT_EQ(stored, c.stored) << c.field << " " << c.text;
  }
}

TEST_F(FieldTextTest, ImportRefusesWhatWouldBeLostOrWrong) {
  struct Case {
    const char* field;
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"NAME", "abcdef", "too long (6 characters, the field holds 5)"},
      {"NAME", "\u20AC", "U+20AC"},
      {"AMOUNT", "100000.00", "does not fit"},
      {"AMOUNT", "-10000.00", "does not fit"},
      {"AMOUNT", "1.234", "more decimals than the field keeps (2)"},
      {"AMOUNT", "12abc", "not a number"},
      {"AMOUNT", "1e3", "not a number"},
      {"AMOUNT", "1,5", "not a number"},
      {"AMOUNT", "-", "not a number"},
      {"AMOUNT", ".", "not a number"},
      {"QTY", "1.5", "more decimals"},
      {"QTY", "123456", "does not fit the field (5 characters)"},
      {"DIGIT", "-1", "does not fit the field (1 character)"},
      {"BORN", "20230230", "not a date"},
      {"BORN", "2023-01-01", "not a date"},
      {"BORN", "00000000", "not a date"},
      {"BORN", "1/2/2023", "not a date"},
      {"OK", "X", "not a logical"},
      {"OK", "TRUE", "not a logical"},
      {"OK", "?", "not a logical"},
      {"NOTES", "\xC3", "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    std::string stored, why;
    EXPECT_FALSE(importFieldText(*table_->field(c.field), c.text, &stored, &why))
        << c.field << " " << c.text;
    // The expected text may be just a fragment of the reason, such as the code point of a refused
    // character.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.field << " " << c.text << ": " << why;
  }
}

TEST_F(FieldTextTest, ExportGivesEachTypeItsText) {
  ASSERT_EQ(table_->appendStart(), kEngineOk);
  // Raw bytes are assigned here, past importFieldText(), so a lower-case y reaches the field and
  // export has to turn it into T. QTY stays unassigned and must come out empty.
  table_->field("NAME")->assign("a\x81  ");
  table_->field("AMOUNT")->assign("  -17.25");
  table_->field("BORN")->assign("19991231");
  table_->field("OK")->assign("y");
  table_->field("NOTES")->assign("two\r\nlines");
  ASSERT_EQ(table_->append(), kEngineOk);
  ASSERT_EQ(table_->appendBlank(), kEngineOk);
  struct Case {
    int record;
    const char* field;
    const char* text;
  };
  const Case cases[] = {
      {1, "NAME", "a\u00fc"},   {1, "AMOUNT", "-17.25"}, {1, "QTY", ""},
      {1, "BORN", "19991231"}, {1, "OK", "T"},           {1, "NOTES", "two\r\nlines"},
      {2, "NAME", ""},         {2, "AMOUNT", ""},        {2, "BORN", ""},
      {2, "OK", ""},           {2, "NOTES", ""},
  };
  for (const Case& c : cases) {
    // The export reads whichever record is current, so each case moves to its own first.
    ASSERT_EQ(table_->go(c.record), kEngineOk);
    std::string text;
    ASSERT_EQ(exportFieldText(*table_->field(c.field), &text), kEngineOk);
    EXPECT_EQ(text, c.text) << c.record << " " << c.field;
  }
}

}  // namespace
}  // namespace quillon
