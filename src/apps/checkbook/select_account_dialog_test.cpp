/*
 * Drives the account dialog with keys queued beforehand, because run() returns only once the
 * dialog has ended. Afterwards the tests compare the result code, the table's contents, the
 * caller's record and the photographed screens. Tests that run several dialogs use a fresh Account
 * for each case, so that a binding from one case does not carry over into the next.
 */
#include "apps/checkbook/select_account_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/checkbook/account.h"
#include "apps/checkbook/checkbook_test_support.h"
#include "tui/button.h"

namespace quillon {
namespace {

class SelectAccountDialogTest : public testing::CheckbookTest {
 protected:
  // Runs the dialog on table; the result.
  int16_t run(Table* t) {
    // The dialog is gone when this returns, but record_ keeps the chosen account for the test to
    // read.
    SelectAccountDialog dialog(&screen_, *t, record_);
    return dialog.run();
  }
  std::string idOf(Table* t, int32_t record) {
    return TrimmedText(column(t, record, Account::kIdField));
  }

  Screen screen_;
  Account record_;
};

// 70 x 6 centred on the 80 x 25 screen: rows 9 to 14, columns 5 to 74.
TEST_F(SelectAccountDialogTest, LayoutAndFocusOnNext) {
  Table* t = createAccounts({{"BANK", "Main account"}});
  ASSERT_NE(t, nullptr);
  // Esc gives the same result as the Cancel button.
  keys_.push(key::Esc);
  EXPECT_EQ(run(t), cmd::Cancel);
  ASSERT_FALSE(snapshots_.snapshots.empty());
  const DisplaySnapshot& s = snapshots_.snapshots.front();
  // Two corners and 68 bars make 70 cells, starting at column (80 - 70) / 2 = 5.
  EXPECT_EQ(s.rows[9].substr(5, 70), std::string(1, '\xC9') + std::string(68, '\xCD') + '\xBB');
  EXPECT_EQ(s.rows[10].substr(5, 36), "\xBA Account Id:   Account Description:");
  // Screen position is the dialog's origin plus the entry's own: row 9 + 2 = 11, columns 5 + 2 = 7
  // and 5 + 16 = 21.
  EXPECT_EQ(s.rows[11].substr(7, 4), "BANK");
  EXPECT_EQ(s.rows[11].substr(21, 12), "Main account");
  const std::string buttons = s.rows[13];
  // The buttons stand at dialog columns 2, 12, 30, 40 and 50, each shifted by 5 on the screen.
  EXPECT_EQ(buttons.find("[Select]"), 7u);
  EXPECT_EQ(buttons.find("[Cancel]"), 17u);
  EXPECT_EQ(buttons.find("[ Next ]"), 35u);
  EXPECT_EQ(buttons.find("[ Prev ]"), 45u);
  EXPECT_EQ(buttons.find("[ Add  ]"), 55u);
  // The focused button is drawn light cyan.
  EXPECT_EQ(s.attributes[13][38] & 0x0F, attr::LightCyan);
  // Column 10 lies inside Select (7 to 14), column 38 inside Next (35 to 42).
  EXPECT_NE(s.attributes[13][10] & 0x0F, attr::LightCyan);
}

TEST_F(SelectAccountDialogTest, EmptyTableOpensInAddStateAndCancelLeavesItEmpty) {
  Table* t = createAccounts();
  ASSERT_NE(t, nullptr);
  keys_.push(key::alt('c'));
  EXPECT_EQ(run(t), cmd::Cancel);
  ASSERT_FALSE(snapshots_.snapshots.empty());
  // The cursor waits in the identifier entry (row 11, column 7).
  EXPECT_EQ(snapshots_.snapshots.front().cursorRow, 11);
  EXPECT_EQ(snapshots_.snapshots.front().cursorColumn, 7);
  // Cancel does not store or save, so the record waiting to be appended never reaches the table.
  EXPECT_EQ(t->recordCount(), 0);
}

TEST_F(SelectAccountDialogTest, AddAndSelectAppendsTheAccount) {
  Table* t = createAccounts();
  ASSERT_NE(t, nullptr);
  // No Alt+A is needed: the empty table has queued an Add, which puts the focus on the identifier.
  keys_.type("bank");
  keys_.push(key::Tab);
  keys_.type("Main account");
  keys_.push(key::alt('s'));
  EXPECT_EQ(run(t), cmd::Ok);
  ASSERT_EQ(t->recordCount(), 1);
  // The column is padded to 12 characters, while Id() returns the text without the padding.
  EXPECT_EQ(column(t, 1, Account::kIdField), "BANK        ");
  EXPECT_EQ(TrimmedText(column(t, 1, Account::kDescriptionField)), "Main account");
  EXPECT_EQ(record_.Id(), "BANK");
}

TEST_F(SelectAccountDialogTest, NextAndPrevStopAtEitherEnd) {
  struct Case {
    std::vector<int16_t> keys;
    const char* chosen;
  };
  const int16_t next = key::alt('n'), prev = key::alt('p');
  // At either end the position stays put. Three times Next runs A, B, C, C, and Prev, Prev, Next
  // runs A, A, A, B.
  const Case cases[] = {
      {{}, "A"},
      {{prev}, "A"},
      {{next}, "B"},
      {{next, next, next}, "C"},
      {{next, next, prev}, "B"},
      {{prev, prev, next}, "B"},
  };
  Table* t = createAccounts({{"A", ""}, {"B", ""}, {"C", ""}});
  ASSERT_NE(t, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Account record;
    for (int16_t k : c.keys) keys_.push(k);
    keys_.push(key::alt('s'));
    SelectAccountDialog dialog(&screen_, *t, record);
    EXPECT_EQ(dialog.run(), cmd::Ok);
    EXPECT_EQ(record.Id(), c.chosen);
    // Moving past the last account must not append one.
    EXPECT_EQ(t->recordCount(), 3);
  }
}

TEST_F(SelectAccountDialogTest, EditsAreWrittenByNextAndStayAfterCancel) {
  Table* t = createAccounts({{"A", ""}, {"B", ""}});
  ASSERT_NE(t, nullptr);
  // From Next back to the identifier entry, then over its first letter.
  for (int i = 0; i < 4; ++i) keys_.push(key::ShiftTab);
  // The four steps back from Next are Cancel, Select, the description and the identifier.
  keys_.type("Z");
  keys_.push(key::alt('n'));
  // Next has already saved the edit in its store step, so Cancel has nothing left to undo.
  keys_.push(key::alt('c'));
  EXPECT_EQ(run(t), cmd::Cancel);
  EXPECT_EQ(idOf(t, 1), "Z");
  EXPECT_EQ(idOf(t, 2), "B");
}

TEST_F(SelectAccountDialogTest, ABlankIdentifierIsRefused) {
  struct Case {
    const char* name;
    std::vector<int16_t> answer;  // to "Account-Id cannot be blank"
    const char* thenType;
    int16_t result;
    int32_t records;
    const char* chosen;
  };
  const Case cases[] = {
      // Ok: back to the identifier entry, where the id is typed.
      {"ok", {'o', key::Enter}, "C", cmd::Ok, 2, "C"},
      // Cancel (focused first): the new record is dropped; nothing is
      // bound, so Select ends the dialog as cancelled.
      {"cancel", {key::Enter}, "", cmd::Cancel, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new table with one account, since the first case adds a record.
    Table* t = createAccounts({{"A", ""}});
    ASSERT_NE(t, nullptr);
    // Pictures from the previous case would otherwise satisfy the shown() checks below.
    snapshots_.snapshots.clear();
    keys_.push(key::alt('a'));
    keys_.push(key::alt('s'));
    for (int16_t k : c.answer) keys_.push(k);
    keys_.type(c.thenType);
    // Answering Ok made the first Select fail, so a second one is needed. After Cancel, the first
    // Select goes on and ends the dialog by itself.
    if (*c.thenType != '\0') keys_.push(key::alt('s'));
    Account record;
    {
      // The inner block destroys the dialog before the record and table it refers to are released.
      SelectAccountDialog dialog(&screen_, *t, record);
      EXPECT_EQ(dialog.run(), c.result);
    }
    EXPECT_TRUE(shown("Account-Id cannot be blank"));
    EXPECT_TRUE(shown("Select Account"));
    EXPECT_EQ(t->recordCount(), c.records);
    if (c.result == cmd::Ok) {
      EXPECT_EQ(record.Id(), c.chosen);
    }
    // The record lets go of the table before it is closed, and the file goes last so that the next
    // case can create it again.
    record.Detach();
    env_.close(t);
    removeFile(pathOf("ACCOUNTS.DBF"));
  }
}

TEST_F(SelectAccountDialogTest, AnIdentifierNoQueryCanNameIsRefused) {
  Table* t = createAccounts({{"A", ""}});
  ASSERT_NE(t, nullptr);
  keys_.push(key::alt('a'));
  // Both kinds of quote and the brackets appear in the text, so no delimiter is left to quote it
  // with in a query.
  keys_.type("X\"'[]");
  keys_.push(key::alt('s'));
  keys_.push(key::Enter);  // Cancel drops the new record
  EXPECT_EQ(run(t), cmd::Cancel);
  EXPECT_TRUE(shown("Account-Id cannot hold"));
  EXPECT_EQ(t->recordCount(), 1);
}

}  // namespace
}  // namespace quillon
