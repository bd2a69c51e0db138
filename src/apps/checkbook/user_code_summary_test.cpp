/*
 * Checks the summary against small transaction tables: the grouping and the totals, the table's
 * state afterwards, and the two messages shown in place of the list. The grouping is tested on
 * BuildUserCodeSummary directly, the messages through RunUserCodeSummary and the photographs of
 * the display.
 */
#include "apps/checkbook/user_code_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/checkbook/checkbook_test_support.h"

namespace quillon {
namespace {

class UserCodeSummaryTest : public testing::CheckbookTest {
 protected:
  // Copies each row into a string at once, because the next rowText call reuses the buffer.
  std::vector<std::string> rows(UserCodeSummary& s) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < s.rowCount(); ++i) out.push_back(s.rowText(i));
    return out;
  }
  Screen screen_;
};

TEST_F(UserCodeSummaryTest, OneGroupPerUserCodeInCodeOrder) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  for (const testing::TransSpec& s : std::vector<testing::TransSpec>{
           {"BANK", '-', "100.00", "RENT"},
           {"BANK", '-', "20.00", "FUEL"},
           {"CASH", '-', "7.00", "RENT"},  // another account
           {"BANK", '-', "50.00", "RENT"},
           {"BANK", '+', "1000.00", ""},
           {"BANK", '-', "5.00", "FUEL", /*voided=*/true},
           {"BANK", '+', "0.50", "ZZZZZZZZZZ"},
       }) {
    ASSERT_GT(addTrans(t, s), 0);
  }
  // A tag other than the user code's is selected first, so that the later check can tell a
  // restored selection from one left behind.
  Tag* before = t->tag("CHCKB6");
  t->select(before);
  UserCodeSummary summary;
  ASSERT_EQ(BuildUserCodeSummary(*t, "BANK", summary), 0);
  // RENT is -100.00 and -50.00 without the 7.00 of CASH; FUEL stays at -20.00 because the voided
  // 5.00 adds nothing. The blank code sorts first, its row being 10 blanks, 2 separators and the
  // amount in 9 places.
  EXPECT_EQ(rows(summary), (std::vector<std::string>{
                               std::string(14, ' ') + "1000.00",
                               "FUEL" + std::string(11, ' ') + "-20.00",
                               "RENT" + std::string(10, ' ') + "-150.00",
                               "ZZZZZZZZZZ" + std::string(7, ' ') + "0.50",
                           }));
  EXPECT_STREQ(summary.statusText(), "Total:    830.50");
  // The table's order is as it was, on its first record.
  EXPECT_EQ(t->selected(), before);
  EXPECT_EQ(t->recordNumber(), 1);
  EXPECT_EQ(summary.rowText(4), nullptr);
}

TEST_F(UserCodeSummaryTest, AnAccountWithoutTransactionsHasAnEmptySummary) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addTrans(t, {"BANK", '+', "1.00", "RENT"}), 0);
  // The key is queued before the call, since the message box waits for one and returns only then.
  keys_.push(key::Enter);
  RunUserCodeSummary(&screen_, *t, "NOBODY");
  EXPECT_TRUE(shown("Summary for account is empty"));
  EXPECT_TRUE(shown("NOBODY"));  // the title
  EXPECT_FALSE(shown("Summary by User Code"));
}

TEST_F(UserCodeSummaryTest, WithoutTheUserCodeTagNothingIsSummed) {
  // The table is made without the tag named here, the one the summary needs.
  Table* t = createTransactions({"CHCKB11"});
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addTrans(t, {"BANK", '+', "1.00", "RENT"}), 0);
  UserCodeSummary summary;
  EXPECT_EQ(BuildUserCodeSummary(*t, "BANK", summary), kNoTag);
  EXPECT_EQ(summary.rowCount(), 0);
  keys_.push(key::Enter);
  RunUserCodeSummary(&screen_, *t, "BANK");
  EXPECT_TRUE(shown("Error in sort expression"));
  EXPECT_TRUE(shown("CHCKB11"));  // the title
  EXPECT_FALSE(shown("Summary by User Code"));
}

}  // namespace
}  // namespace quillon
