/*
 * Checks the account filter first as text and then through a TransactionArray over a real table.
 * In the table tests a single list is bound to one work record and one screen, and accounts are
 * selected on it one after another. A key that a message box will read has to be queued before the
 * call that shows the box.
 */
#include "apps/checkbook/account_query.h"

#include <gtest/gtest.h>

#include "apps/checkbook/checkbook_test_support.h"
#include "apps/checkbook/transaction_array.h"

namespace quillon {
namespace {

TEST(AccountQueryTest, TheDelimiterIsOneTheIdentifierDoesNotHold) {
  struct Case {
    const char* id;
    const char* query;  // "" when refused
  };
  const Case cases[] = {
      {"BANK", "ACCOUNT_ID=\"BANK        \""},
      {"", "ACCOUNT_ID=\"            \""},
      {"A\"B", "ACCOUNT_ID='A\"B         '"},
      {"A\"'B", "ACCOUNT_ID=[A\"'B        ]"},
      {"A'B", "ACCOUNT_ID=\"A'B         \""},
      {"[X]", "ACCOUNT_ID=\"[X]         \""},
      {"\"'[]", ""},
      {"ABCDEFGHIJKLMNOP", "ACCOUNT_ID=\"ABCDEFGHIJKL\""},  // cut to 12
      {"ABCDEFGHIJKL\"'", "ACCOUNT_ID=\"ABCDEFGHIJKL\""},   // the cut part does not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(AccountQuery(c.id), c.query);
    // The predicate must agree with the query text: true exactly when the expected query is not
    // empty.
    EXPECT_EQ(AccountQueryPossible(c.id), *c.query != '\0');
  }
}

class AccountQueryTableTest : public testing::CheckbookTest {};

// Each account is selected alone, whatever quotes its identifier holds.
TEST_F(AccountQueryTableTest, SelectsExactlyTheAccountsTransactions) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  // The identifiers differ mainly in their quote characters, so a filter that dropped or misread
  // one would select the wrong rows or none. A"'[B holds an opening bracket but no closing one, so
  // square brackets can still enclose it.
  const char* ids[] = {"A\"B", "A'B", "A\"'B", "A\"'[B", "A]B", "AB"};
  for (const char* id : ids) {
    ASSERT_GT(addTrans(t, {id, '+', "1.00"}), 0);
    ASSERT_GT(addTrans(t, {id, '-', "0.25"}), 0);
  }
  AccountTrans work;
  Screen screen;
  TransactionArray list(&screen, &work, t);
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(list.selectAccount(id));
    EXPECT_TRUE(list.queryActive()) << list.queryText();
    EXPECT_EQ(list.rowCount(), 2);
    // Each account gets 1.00 added and 0.25 taken off, which leaves 0.75; all twelve rows together
    // would give 4.50.
    EXPECT_DOUBLE_EQ(list.selectedTotal(), 0.75);
    EXPECT_DOUBLE_EQ(list.accountTotal(), 0.75);
  }
}

TEST_F(AccountQueryTableTest, AnIdentifierWithAllThreeDelimitersIsRefused) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addTrans(t, {"BANK", '+', "1.00"}), 0);
  AccountTrans work;
  Screen screen;
  TransactionArray list(&screen, &work, t);
  ASSERT_TRUE(list.selectAccount("BANK"));
  keys_.push(key::Enter);  // the message box
  EXPECT_FALSE(list.selectAccount("X\"'[]"));
  EXPECT_TRUE(shown(kUnquotableAccountId));
  // The refused call leaves the earlier selection in place, with its single row.
  EXPECT_EQ(list.selectedAccount(), "BANK");
  EXPECT_EQ(list.rowCount(), 1);
}

}  // namespace
}  // namespace quillon
