/*
 * Tests the transaction record first on its own, then against a real table. The unbound tests set
 * fields directly and read back the signed amount, the defaults and the field numbering. The table
 * tests create the transaction table through the fixture, bind records with SetAppend or append
 * them with addTrans, and then look at the validation message or the stored column text.
 */
#include "apps/checkbook/account_trans.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/checkbook/checkbook_test_support.h"
#include "platform/clock.h"

namespace quillon {
namespace {

TEST(AccountTransTest, SignedAmount) {
  struct Case {
    const char* type;
    const char* amount;
    bool voided, amended;
    double expected;
  };
  // Either flag wins over the type: "-" with 25.00 gives -25.00 while both are clear and 0 once
  // one is set. An empty amount counts as 0.
  const Case cases[] = {
      {"+", "12.50", false, false, 12.50},
      {"-", "25.00", false, false, -25.00},
      {"-", "25.00", true, false, 0},
      {"+", "25.00", false, true, 0},
      {"-", "25.00", true, true, 0},
      {" ", "3.00", false, false, 3.00},  // only "-" decreases
      {"-", "", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + c.amount);
    AccountTrans t;
    t.transType.SetString(c.type);
    t.amount.SetString(c.amount);
    t.voided.SetTrue(c.voided);
    t.amended.SetTrue(c.amended);
    EXPECT_DOUBLE_EQ(t.SignedAmount(), c.expected);
  }
}

TEST(AccountTransTest, NewTransactionIsDatedTodayAndNotFlagged) {
  AccountTrans t;
  // Room for eight date characters and the terminating NUL.
  char date[9] = {};
  t.transDate.GetString(date, sizeof date);
  EXPECT_EQ(date, todayDate());
  EXPECT_FALSE(t.taxDeduct.IsTrue());
  EXPECT_FALSE(t.voided.IsTrue());
  EXPECT_FALSE(t.amended.IsTrue());
  EXPECT_EQ(t.BaseFieldCount(), 15);
  ASSERT_EQ(t.Fields().size(), 15u);
  // Field numbers count from 1 while Fields() is indexed from 0, so field n sits at n - 1. The
  // ASSERT on the size keeps this indexing in bounds.
  for (int16_t n = 1; n <= 15; ++n) EXPECT_EQ(t.Fields()[n - 1]->fieldNumber(), n);
  EXPECT_TRUE(t.isA("AccountTrans"));
  EXPECT_TRUE(t.isA("DatedDbObj"));
}

class AccountTransTableTest : public testing::CheckbookTest {};

TEST_F(AccountTransTableTest, TableHasTheColumnsAndTags) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  const char* columns[] = {"KEYTHIS",   "DATECRT",   "DATEUPDT",   "ACCOUNT_ID", "RECORD_BY",
                           "TRANS_DATE", "TRANS_TYPE", "DOCUMNT_ID", "DESCRIPTN",  "TAX_DEDUCT",
                           "USER_CODE", "AMOUNT",    "VOIDED",     "AMENDED",    "AMEND_ID"};
  ASSERT_EQ(t->fieldCount(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(t->field(i + 1)->name(), columns[i]);
  // Field 12 is AMOUNT, columns[11]. Its width of 8 with 2 decimals is why 1.00 reads back with
  // four leading blanks in the last test.
  EXPECT_EQ(t->field(12)->length(), 8);
  EXPECT_EQ(t->field(12)->decimals(), 2);
  struct TagCase {
    const char* name;
    const char* expression;
  };
  for (const TagCase& c : {TagCase{"CHCKB4", "ACCOUNT_ID"}, TagCase{"CHCKB6", "TRANS_DATE"},
                           TagCase{"CHCKB8", "DOCUMNT_ID"}, TagCase{"CHCKB11", "USER_CODE"}}) {
    SCOPED_TRACE(c.name);
    Tag* tag = t->tag(c.name);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->expressionText(), c.expression);
    // Many transactions share an account, a date or a user code, so a unique tag would be wrong
    // here.
    EXPECT_FALSE(tag->unique());
  }
}

TEST_F(AccountTransTableTest, AmountMustBePositive) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  for (const char* amount : {"0", "", "-5.00"}) {
    SCOPED_TRACE(amount);
    AccountTrans r;
    // The record has to be bound before the amount rule is reached; the unbound record at the end
    // of this test gets the table message instead.
    ASSERT_EQ(r.SetAppend(t), 0);
    r.amount.SetString(amount);
    int16_t focus = 0;
    EXPECT_STREQ(r.ErrorText(&focus), "Amount must be greater than 0.00");
    // The id returned with the message lets a dialog put the focus back on the entry at fault.
    EXPECT_EQ(focus, r.amount.elementId());
  }
  AccountTrans ok;
  ASSERT_EQ(ok.SetAppend(t), 0);
  ok.amount.SetString("0.01");
  // 0.01 is the smallest amount above zero that two decimals can hold. Null means the record is
  // accepted, and a caller with no use for the focus passes null.
  EXPECT_EQ(ok.ErrorText(nullptr), nullptr);
  // Unbound: the base check comes first.
  AccountTrans unbound;
  int16_t focus = 0;
  EXPECT_STREQ(unbound.ErrorText(&focus), "Database error: table is invalid");
  EXPECT_EQ(focus, 3);
}

TEST_F(AccountTransTableTest, DocumentNumberIsStoredNormalised) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  const int32_t n = addTrans(t, {"BANK", '-', "1.00", "", false, false, "chk7"});
  ASSERT_GT(n, 0);
  // chk7 has 4 characters, so 6 zeros go in before the 7 to fill the 10 cells.
  EXPECT_EQ(column(t, n, AccountTrans::kDocumentId), "CHK0000007");
  EXPECT_EQ(column(t, n, AccountTrans::kVoided), "F");
  EXPECT_EQ(column(t, n, AccountTrans::kAmount), "    1.00");
}

}  // namespace
}  // namespace quillon
