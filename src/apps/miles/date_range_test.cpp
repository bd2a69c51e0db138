/*
 * Tests the date range from both sides: the text form by itself, and the dialog driven by queued
 * keys. The form tests compare accepted and refused queries and send one expression through both
 * functions. The dialog tests queue their keys before the dialog runs, then check its result, the
 * text it appended and the photographs taken while it was open.
 */
#include "apps/miles/date_range.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/miles/date_range_dialog.h"
#include "apps/miles/miles_test_support.h"

namespace quillon {
namespace {

TEST(SavedDateRangeTest, OnlyTheDateRangeFormGivesDates) {
  struct Case {
    const char* what;
    const char* query;
    const char* begin;  // null: not the form
    const char* end;
  };
  // The refused queries fail at different points. "A short date" has 7 and 9 digits and so still
  // 49 characters; it passes the length test and fails at index 19, where a quote stands in place
  // of the eighth digit. The longer query already fails on its length.
  const Case cases[] = {
      {"exact form", "DATE>=STOD(\"19990101\").AND.DATE<=STOD(\"19991231\")", "19990101",
       "19991231"},
      {"blanks in it", " DATE >= STOD( \"20240101\" ) .AND.\tDATE<=STOD(\"20240513\") ",
       "20240101", "20240513"},
      {"another query", "VEHID=\"CAR3  \"", nullptr, nullptr},
      {"empty", "", nullptr, nullptr},
      {"blank dates", "DATE>=STOD(\"        \").AND.DATE<=STOD(\"        \")", nullptr, nullptr},
      {"letters for digits", "DATE>=STOD(\"1999O101\").AND.DATE<=STOD(\"19991231\")", nullptr,
       nullptr},
      {"another field", "DATX>=STOD(\"19990101\").AND.DATE<=STOD(\"19991231\")", nullptr,
       nullptr},
      {"lower case", "date>=stod(\"19990101\").and.date<=stod(\"19991231\")", nullptr, nullptr},
      {"a longer query", "DATE>=STOD(\"19990101\").AND.DATE<=STOD(\"19991231\").AND.ODBEG>0",
       nullptr, nullptr},
      {"a short date", "DATE>=STOD(\"1999010\").AND.DATE<=STOD(\"199912311\")", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The marker text shows whether a refused query left both outputs alone; an empty string could
    // not tell that from a cleared one.
    std::string begin = "<untouched>", end = "<untouched>";
    const bool known = SavedDateRange(c.query, &begin, &end);
    EXPECT_EQ(known, c.begin != nullptr);
    EXPECT_EQ(begin, c.begin ? c.begin : "<untouched>");
    EXPECT_EQ(end, c.end ? c.end : "<untouched>");
  }
}

// The saved range must be readable again, so writer and reader are tested together: 33 fixed
// characters and 16 digits make the 49.
TEST(SavedDateRangeTest, TheExpressionIsTheSavedForm) {
  const std::string e = DateRangeExpression("DATE", "19990101", "19991231");
  EXPECT_EQ(e, "DATE>=STOD(\"19990101\").AND.DATE<=STOD(\"19991231\")");
  EXPECT_EQ(e.size(), 49u);
  std::string begin, end;
  EXPECT_TRUE(SavedDateRange(e, &begin, &end));
  EXPECT_EQ(begin + end, "1999010119991231");
}

// Today is 2024/05/13.
class DateRangeDialogTest : public testing::MilesTest {
 protected:
  Screen screen_;
};

TEST_F(DateRangeDialogTest, LayoutAndDefaults) {
  keys_.push(key::Esc);
  // Text is put in first to show that Cancel neither clears it nor adds to it.
  std::string out = "kept";
  EXPECT_EQ(AskDateRange(&screen_, "DATE", nullptr, nullptr, &out), cmd::Cancel);
  EXPECT_EQ(out, "kept");
  ASSERT_FALSE(snapshots_.snapshots.empty());
  const DisplaySnapshot& s = snapshots_.snapshots.front();
  // 30 x 5 centred on the 80 x 25 screen: rows 10 to 14, columns 25 to 54.
  int row = 0, column = 0;
  // Expected places are the dialog's corner (10, 25) plus the position inside it: the label at row
  // 1, column 2 is found at 11, 27, and the Ok button at row 3, column 5 at 13, 30.
  ASSERT_TRUE(s.find("Begin Date:", row, column));
  EXPECT_EQ(row, 11);
  EXPECT_EQ(column, 27);
  ASSERT_TRUE(s.find("End Date:", row, column));
  EXPECT_EQ(row, 11);
  EXPECT_EQ(column, 41);
  ASSERT_TRUE(s.find("1990/01/01", row, column));
  EXPECT_EQ(row, 12);
  EXPECT_EQ(column, 27);
  ASSERT_TRUE(s.find("2024/05/13", row, column));
  EXPECT_EQ(column, 41);
  ASSERT_TRUE(s.find("[  Ok  ]", row, column));
  EXPECT_EQ(row, 13);
  EXPECT_EQ(column, 30);
  ASSERT_TRUE(s.find("[Cancel]", row, column));
  EXPECT_EQ(column, 40);
  // The top edge is two corners with 28 line characters between them; a title would interrupt the
  // run.
  EXPECT_EQ(s.rows[10].substr(25, 30), "\xC9" + std::string(28, '\xCD') + "\xBB") << "no title";
  EXPECT_EQ(s.cursorRow, 12);
  EXPECT_EQ(s.cursorColumn, 27) << "the cursor starts in the begin date";
}

TEST_F(DateRangeDialogTest, OkAppendsTheRangeTyped) {
  struct Case {
    const char* what;
    const char* begin;  // the defaults given
    const char* end;
    const char* typed;  // over the begin date, which then moves on to the end date
    const char* expression;
  };
  // In the last case 16 digits are typed without a Tab: the first eight fill the begin date and
  // the other eight land in the end date.
  const Case cases[] = {
      {"defaults kept", nullptr, nullptr, "", "DATE>=STOD(\"19900101\").AND.DATE<=STOD(\"20240513\")"},
      {"saved defaults", "19990101", "19991231", "",
       "DATE>=STOD(\"19990101\").AND.DATE<=STOD(\"19991231\")"},
      {"typed over", nullptr, nullptr, "2024010120240131",
       "DATE>=STOD(\"20240101\").AND.DATE<=STOD(\"20240131\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys_.type(c.typed);
    keys_.push(key::alt('O'));
    // The condition already present must come out unchanged in front of the range.
    std::string out = "VEHID=\"CAR3  \".AND.";
    EXPECT_EQ(AskDateRange(&screen_, "DATE", c.begin, c.end, &out), cmd::Ok);
    EXPECT_EQ(out, std::string("VEHID=\"CAR3  \".AND.") + c.expression);
  }
}

TEST_F(DateRangeDialogTest, AnEmptyOrImpossibleDateIsRefused) {
  DateRangeDialog dialog(&screen_, "19900101", "20240513");
  keys_.push(key::Tab);
  // Eight Deletes, one for each digit, empty the entry. Refusing an empty date takes no extra key
  // here, while the impossible date further down brings up a message that Enter has to close.
  for (int i = 0; i < 8; ++i) keys_.push(key::Delete);
  keys_.push(key::alt('O'));  // refused: the cursor stays in the end date
  keys_.type("20231231");
  keys_.push(key::alt('O'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  EXPECT_EQ(dialog.begin(), "19900101");
  EXPECT_EQ(dialog.end(), "20231231");

  DateRangeDialog again(&screen_, "19900101", "20240513");
  // All eight characters are digits, but February 2024 ends on the 29th, so only a calendar check
  // can refuse this date.
  keys_.type("20240231");
  keys_.push(key::alt('O'));
  keys_.push(key::Enter);  // the message; the cursor is back in the begin date
  keys_.type("20240228");
  keys_.push(key::alt('O'));
  EXPECT_EQ(again.run(), cmd::Ok);
  EXPECT_TRUE(lastShowing("2024/02/31 is not a valid date") != nullptr);
  EXPECT_EQ(again.begin(), "20240228");
  // The end date still has its starting value, which proves that the second typing went into the
  // begin date.
  EXPECT_EQ(again.end(), "20240513");
}

}  // namespace
}  // namespace quillon
