/*
 * Opens the manager on a small table with two accounts and checks its title, buttons, totals and
 * saved account. A test writes the profile and opens the window through open(), with the keys for
 * a dialog queued before the call that shows it, since that call returns only when the dialog has
 * been answered. The expected totals follow from SetUp: BANK holds -25.00 and +100.00, which make
 * 75.00, and CASH holds 7.00.
 */
#include "apps/checkbook/trans_table_mgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "apps/checkbook/checkbook_test_support.h"
#include "apps/checkbook/transaction_array.h"
#include "data/record_list_window.h"
#include "platform/clock.h"

namespace quillon {
namespace {

class TransTableMgrTest : public testing::CheckbookTest {
 protected:
  // New transactions take today's date, so the date is fixed before SetUp appends the first one.
  TransTableMgrTest() { setTodayOverride("20240513"); }
  ~TransTableMgrTest() override { setTodayOverride(""); }

  // The transaction table with BANK's and CASH's transactions, and an
  // accounts table holding both.
  void SetUp() override {
    Table* t = createTransactions();
    ASSERT_NE(t, nullptr);
    // The order matters: this payment becomes record 1, which the void test reads back by number.
    ASSERT_GT(addTrans(t, {"BANK", '-', "25.00", "RENT"}), 0);
    ASSERT_GT(addTrans(t, {"BANK", '+', "100.00", ""}), 0);
    ASSERT_GT(addTrans(t, {"CASH", '+', "7.00", "RENT"}), 0);
    Table* accounts = createAccounts({{"BANK", "Main"}, {"CASH", "Petty cash"}});
    ASSERT_NE(accounts, nullptr);
    // From here on only the file is needed; the profile names it by its path under ACCOUNTS.
    env_.close(accounts);
  }

  TransTableMgr& open(const std::string& settings) {
    // The profile has to be in place before the window opens, because the saved account is read
    // during open().
    writeProfile("ACCOUNTS=" + pathOf("ACCOUNTS.DBF") + "\r\n" + settings);
    mgr_ = new TransTableMgr(browseEnvironment(), &screen_, "CHCKBK");
    mgr_->open(nullptr);
    return *mgr_;
  }
  TransactionArray& list() { return *mgr_->transactions(); }
  std::string title() const { return mgr_->title() ? mgr_->title() : "<none>"; }
  bool backupWritten() const { return isFile(pathOf("QUILLON.bak")); }

  Screen screen_;
  TransTableMgr* mgr_ = nullptr;  // a child of the screen, which deletes it
};

TEST_F(TransTableMgrTest, OpensOnTheSavedAccountWithVoidAndSummaryButtons) {
  // The lower-case setting must still find BANK, and the title shows the normalised form.
  TransTableMgr& mgr = open("ACCOUNTID=bank\r\n");
  EXPECT_FALSE(shown("Account Id:"));  // no dialog
  EXPECT_EQ(title(), "Account Manager (BANK)");
  ASSERT_NE(mgr.transactions(), nullptr);
  EXPECT_EQ(list().rowCount(), 2);
  EXPECT_STREQ(list().statusText(), "Account:     75.00  Selected:     75.00");
  // A write to the profile would leave the .bak file behind, so its absence shows that reading the
  // saved account did not write it back.
  EXPECT_FALSE(backupWritten()) << "the profile was written while opening";
  EXPECT_EQ(mgr.currentChild(), mgr.listWindow()) << "the focus is not on the list";

  // Eight buttons centred in the 78 columns, on row 21.
  const std::map<int16_t, int16_t> expected = {{22, 3},  {17, 12}, {12, 21}, {103, 30},
                                               {108, 39}, {26, 48}, {5, 57},  {105, 66}};
  // The map goes from command to column. Eight buttons of 8 cells with a blank between them take 8
  // * 8 + 7 = 71 columns. (78 - 71) / 2 puts the first at column 3, and each later one starts 9
  // further on, up to Summary (105) at 66.
  EXPECT_EQ(buttonColumns(mgr, 21), expected);
  screen_.paint();
  const std::string buttons = rowOf(mgr, 21);
  EXPECT_NE(buttons.find("[ Void ]"), std::string::npos) << buttons;
  EXPECT_NE(buttons.find("[Smmry ]"), std::string::npos) << buttons;
  EXPECT_EQ(buttons.find("Delete"), std::string::npos) << buttons;
}

TEST_F(TransTableMgrTest, WithoutASavedAccountTheSelectionRunsAtOnce) {
  struct Case {
    const char* settings;
    int16_t key;
    const char* title;
    const char* saved;
  };
  const Case cases[] = {
      {"", key::alt('s'), "Account Manager (BANK)", "BANK"},
      {"ACCOUNTID=\r\n", key::alt('s'), "Account Manager (BANK)", "BANK"},
      // No query can name this one: it is reported, then the user chooses.
      {"ACCOUNTID=X\"'[]\r\n", key::alt('s'), "Account Manager (BANK)", "BANK"},
      {"", key::Esc, "Account Manager ()", "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + std::to_string(c.key));
    snapshots_.snapshots.clear();
    // The identifier with brackets first brings up a message box, so an Enter has to be queued
    // ahead of the key meant for the account selection.
    if (std::string(c.settings).find('[') != std::string::npos) keys_.push(key::Enter);
    keys_.push(c.key);
    open(c.settings);
    EXPECT_TRUE(shown("Account Id:"));
    if (std::string(c.settings).find('[') != std::string::npos) {
      EXPECT_TRUE(shown("Account-Id cannot hold"));
    }
    EXPECT_EQ(title(), c.title);
    EXPECT_EQ(mgr_->currentChild(), mgr_->listWindow());
    // A leading '<' in the expected value marks the case where the user left without choosing, so
    // no account may have been saved.
    if (*c.saved != '<') {
      EXPECT_EQ(savedValue("ACCOUNTID"), c.saved);
    } else {
      EXPECT_TRUE(savedValue("ACCOUNTID") == "<missing>" || savedValue("ACCOUNTID").empty());
    }
    // Each case opens its own manager, so this one is removed now and not left for the screen to
    // delete.
    delete mgr_;
  }
}

TEST_F(TransTableMgrTest, SelectingRecordsChoosesAnotherAccount) {
  TransTableMgr& mgr = open("ACCOUNTID=BANK\r\n");
  // The selection opens on the first account, BANK; Next moves to CASH and Select takes it.
  keys_.push(key::alt('n'));
  keys_.push(key::alt('s'));
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  EXPECT_EQ(title(), "Account Manager (CASH)");
  EXPECT_EQ(list().rowCount(), 1);
  EXPECT_EQ(savedValue("ACCOUNTID"), "CASH");

  // The same account again is no change; a cancelled selection neither.
  keys_.push(key::alt('n'));
  keys_.push(key::alt('s'));
  // The selection starts at the first account again, so the same two keys lead back to CASH, which
  // is already shown.
  EXPECT_FALSE(mgr.applyQuery(nullptr));
  keys_.push(key::Esc);
  // The query text is ignored: it names BANK, yet Esc leaves CASH in place.
  EXPECT_FALSE(mgr.applyQuery("ACCOUNT_ID='BANK'"));
  EXPECT_EQ(title(), "Account Manager (CASH)");
  EXPECT_EQ(savedValue("ACCOUNTID"), "CASH");
}

TEST_F(TransTableMgrTest, VoidCommandVoidsTheHighlightedTransaction) {
  TransTableMgr& mgr = open("ACCOUNTID=BANK\r\nTAG4=CHCKB1\r\n");
  // The command acts on the highlighted row, so the window must be painted before it is sent. The
  // check on record 1 below needs that row to be the RENT payment.
  screen_.paint();  // the list window selects its first row
  // These two keys answer the confirmation question.
  keys_.push('y');
  keys_.push(key::Enter);
  CommandMsg voidIt(cmd::Delete, &mgr);
  EXPECT_TRUE(mgr.handleCommand(voidIt));
  EXPECT_TRUE(shown("Void the selected transaction?"));
  EXPECT_EQ(column(mgr.table(), 1, AccountTrans::kVoided), "T");
  // Voiding the -25.00 takes it out of both sums, so 75.00 becomes 100.00.
  EXPECT_STREQ(list().statusText(), "Account:    100.00  Selected:    100.00");
}

TEST_F(TransTableMgrTest, SummaryCommandShowsTheSummaryWindow) {
  TransTableMgr& mgr = open("ACCOUNTID=BANK\r\n");
  // Queued in advance to close the summary window, which would otherwise keep handleCommand from
  // returning.
  keys_.push(key::Esc);
  CommandMsg summary(cmd::Summary, &mgr);
  EXPECT_TRUE(mgr.handleCommand(summary));
  ASSERT_FALSE(snapshots_.snapshots.empty());
  const DisplaySnapshot& s = snapshots_.snapshots.back();
  int row = 0, column = 0;
  ASSERT_TRUE(s.find("Summary by User Code", row, column));
  EXPECT_TRUE(s.contains("\xBA               100.00"));  // the blank code
  // Only BANK is summed: the 7.00 that CASH has under RENT would have made this -18.00.
  EXPECT_TRUE(s.contains("RENT           -25.00"));
  EXPECT_TRUE(s.contains("Total:     75.00"));
  // 20 x 40, centred on the manager window (rows 1-23, columns 1-78).
  int top = 0, left = 0;
  ASSERT_TRUE(s.find("\xC9", top, left));
  // Row 1 + (23 - 20) / 2 = 2 with the half dropped, and column 1 + (78 - 40) / 2 = 20.
  EXPECT_EQ(top, 2);
  EXPECT_EQ(left, 20);
}

}  // namespace
}  // namespace quillon
