// The account manager as a person uses it: started through the run command
// on a fresh profile, an account is added in the Select Account dialog,
// transactions are entered, voided and un-voided, the view is changed and
// survives a restart, the summary by user code is read, the table is
// packed, and a termination signal right after a save loses nothing. The
// tables are checked with dbftool afterwards.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "manager_steps.h"
#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {


class CheckbookE2eTest : public QuillonHomeTest {
 protected:
  fs::path profile() const { return profilePath(); }
  fs::path data() const { return dataDir(); }

  // Answers Yes to the Yes/No box showing question.
  void answerYes(TmuxSession& tmux, const char* question) {
    ASSERT_TRUE(tmux.waitForText(question));
    tmux.type("y");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForNoText(question));
  }

};

TEST_F(CheckbookE2eTest, AccountsTransactionsViewSummaryPackAndSignal) {
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));

  // A new profile has no account: the Select Account dialog opens in add
  // state on the empty accounts table.
  ASSERT_TRUE(addFirstAccount(tmux, "bank", "Main account"));
  ASSERT_TRUE(tmux.waitForText("Account:      0.00  Selected:      0.00"));

  // A transaction without an amount is refused; the message stands over
  // the form, and cancelling it appends nothing.
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Transaction"));
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("Amount must be greater than 0.00"));
  const std::string refused = tmux.capture();
  EXPECT_NE(refused.find("[Append]"), std::string::npos) << refused;
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForNoText("Amount must be greater than 0.00"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("New Transaction"));

  // A decrease of 25.00 (the new dialog preselects Decrease), then an
  // increase of 100.00.
  ASSERT_TRUE(enterDecrease(tmux, "chk7", "2500", "rent"));
  ASSERT_TRUE(tmux.waitForText("Account:    -25.00  Selected:    -25.00"));
  EXPECT_TRUE(tmux.waitForText("CHK0000007  -     25.00"));

  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Transaction"));
  tmux.sendKeys({"Tab", "Up", "Tab", "Tab"});
  tmux.type("10000");
  tmux.sendKeys({"Tab"});
  tmux.type("salary");
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("Account:     75.00  Selected:     75.00"));

  // The new increase is highlighted: void it, then un-void it.
  tmux.sendKeys({"Delete"});
  answerYes(tmux, "Void the selected transaction?");
  ASSERT_TRUE(tmux.waitForText("Account:    -25.00  Selected:    -25.00"));
  tmux.sendKeys({"Delete"});
  answerYes(tmux, "Un-void the selected transaction?");
  ASSERT_TRUE(tmux.waitForText("Account:     75.00  Selected:     75.00"));

  // View: sort by document number, and show the user code too.
  tmux.sendKeys({"Alt-V"});
  ASSERT_TRUE(tmux.waitForText("Set View Options"));
  tmux.sendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitForText("Select sort expression"));
  tmux.sendKeys({"Down", "Enter"});  // from TRANS_DATE, the shipped order, to DOCUMNT_ID
  ASSERT_TRUE(tmux.waitForNoText("Select sort expression"));
  tmux.sendKeys({"Alt-V"});
  ASSERT_TRUE(tmux.waitForText("Set View Options"));
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitForText("Select fields for display"));
  tmux.sendKeys({"Down", "Down", "Down", "Down", "Down", "Down", "Enter"});  // USER_CODE
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForNoText("Select fields for display"));
  ASSERT_TRUE(tmux.waitForText("CHK0000007  -     25.00  RENT"));
  std::string screen = tmux.capture();
  EXPECT_LT(rowOf(screen, "SALARY"), rowOf(screen, "RENT")) << screen;  // blank document first

  // The summary by user code of the account.
  tmux.sendKeys({"Alt-S"});
  ASSERT_TRUE(tmux.waitForText("Summary by User Code"));
  EXPECT_TRUE(tmux.waitForText("RENT           -25.00"));
  EXPECT_TRUE(tmux.waitForText("SALARY         100.00"));
  EXPECT_TRUE(tmux.waitForText("Total:     75.00"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("Summary by User Code"));

  // Enter on a row opens it for update once: the initials typed there are
  // written, and the dialog does not come back.
  tmux.sendKeys({"Tab", "Home", "Enter"});  // from Smmry round to the list
  ASSERT_TRUE(tmux.waitForText("View/Update Transaction"));
  EXPECT_TRUE(tmux.waitForText(" Voided: False"));
  tmux.sendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});  // to the initials
  tmux.type("ab");
  tmux.sendKeys({"Alt-U"});
  ASSERT_TRUE(tmux.waitForNoText("View/Update Transaction"));
  ASSERT_TRUE(tmux.waitForText("Account:     75.00  Selected:     75.00"));
  EXPECT_FALSE(tmux.waitForText("View/Update Transaction", milliseconds(500)));

  const std::string settings = readFile(profile());
  EXPECT_NE(settings.find("ACCOUNTID=BANK\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("TAG4=CHCKB8\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("FIELDS=6,8,7,12,11\r\n"), std::string::npos) << settings;
  tmux.sendKeys({"Alt-X"});
  ASSERT_EQ(tmux.waitForExit(), 0);
  // Exit after rewrites in place closed the table cleanly: its journal is
  // gone and the header's unclean mark (byte 14) is clear.
  EXPECT_FALSE(fs::exists(data() / "CHCKBK.JNL"));
  EXPECT_EQ(readFile(data() / "CHCKBK.DBF").substr(14, 1), std::string(1, '\0'));

  // Again: the account, the order and the columns come back from the
  // profile, without the Select Account dialog.
  TmuxSession& again = start();
  ASSERT_TRUE(again.waitForText("[CHECKB]"));
  again.sendKeys({"Alt-H"});
  ASSERT_TRUE(again.waitForText("Account Manager (BANK)"));
  ASSERT_TRUE(again.waitForText("CHK0000007  -     25.00  RENT"));
  screen = again.capture();
  EXPECT_EQ(screen.find("Account Description:"), std::string::npos) << screen;
  EXPECT_LT(rowOf(screen, "SALARY"), rowOf(screen, "RENT")) << screen;
  EXPECT_NE(screen.find("Account:     75.00  Selected:     75.00"), std::string::npos) << screen;

  // Void the decrease, then pack: a voided transaction is not deleted, so
  // both stay.
  again.sendKeys({"Down", "Delete"});
  answerYes(again, "Void the selected transaction?");
  ASSERT_TRUE(again.waitForText("Account:    100.00  Selected:    100.00"));
  again.sendKeys({"Alt-K"});
  answerYes(again, "Remove deleted records from table?");
  ASSERT_TRUE(again.waitForText("Account:    100.00  Selected:    100.00"));
  screen = again.capture();
  EXPECT_NE(screen.find("CHK0000007"), std::string::npos) << screen;
  EXPECT_NE(screen.find("SALARY"), std::string::npos) << screen;

  // A transaction saved, and at once a termination signal.
  again.sendKeys({"Alt-N"});
  ASSERT_TRUE(again.waitForText("New Transaction"));
  again.sendKeys({"Tab", "Tab"});
  again.type("chk8");
  again.sendKeys({"Tab"});
  again.type("500");
  again.sendKeys({"Alt-A"});
  ASSERT_TRUE(again.waitForText("CHK0000008"));
  const int pid = std::atoi(again.query("#{pane_pid}").c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_EQ(again.waitForExit(), 128 + SIGTERM);
  EXPECT_EQ(again.query("#{alternate_on}"), "0") << "the terminal was not given back";

  // Everything is in the tables, and they are sound.
  const std::string table = (data() / "CHCKBK.DBF").string();
  const ToolRun exported = dbftool({"export", table});
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(screenLines(exported.output).size(), 4u) << exported.output;  // a header and 3 records
  EXPECT_NE(exported.output.find("CHK0000008"), std::string::npos) << exported.output;
  for (const char* name : {"CHCKBK.DBF", "ACCOUNTS.DBF"}) {
    const ToolRun check = dbftool({"check", (data() / name).string()});
    EXPECT_EQ(check.status, 0) << name << ": " << check.output;
  }
  EXPECT_NE(exported.output.find(",AB,"), std::string::npos) << exported.output;  // RECORD_BY
  const ToolRun accounts = dbftool({"export", (data() / "ACCOUNTS.DBF").string()});
  EXPECT_NE(accounts.output.find("Main account"), std::string::npos) << accounts.output;
}

// AMOUNT is N(8,2): 12000.00 fills it, the sign's column included.
TEST_F(CheckbookE2eTest, AnAmountAsWideAsItsColumn) {
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  ASSERT_TRUE(addFirstAccount(tmux, "BANK"));

  // An increase of 12000.00; one more digit is refused.
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Transaction"));
  tmux.sendKeys({"Tab", "Up", "Tab"});
  tmux.type("inv12");
  tmux.sendKeys({"Tab"});
  tmux.type("12000003");
  ASSERT_TRUE(tmux.waitForText("Amount:   12000.00"));
  tmux.sendKeys({"Tab"});
  tmux.type("sales");
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForNoText("New Transaction"));
  ASSERT_TRUE(tmux.waitForText("Account:  12000.00  Selected:  12000.00"));
  EXPECT_TRUE(tmux.waitForText("INV0000012  +  12000.00"));

  // Summed with a decrease; opened again, the amount is all there.
  ASSERT_TRUE(enterDecrease(tmux, "chk7", "2500", "rent"));
  ASSERT_TRUE(tmux.waitForText("Account:  11975.00  Selected:  11975.00"));
  const std::string screen = tmux.capture();
  ASSERT_LT(rowOf(screen, "INV0000012"), rowOf(screen, "CHK0000007")) << screen;
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitForText("View/Update Transaction"));
  EXPECT_TRUE(tmux.waitForText("DocumentId: INV0000012"));
  EXPECT_TRUE(tmux.waitForText("Amount:   12000.00"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("View/Update Transaction"));
  tmux.sendKeys({"Alt-X"});
  ASSERT_EQ(tmux.waitForExit(), 0);

  const ToolRun exported = dbftool({"export", (data() / "CHCKBK.DBF").string()});
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_NE(exported.output.find(",+,INV0000012,,F,SALES,12000.00,"), std::string::npos)
      << exported.output;
  const ToolRun check = dbftool({"check", (data() / "CHCKBK.DBF").string()});
  EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(CheckbookE2eTest, FirstRunFindsATableNotNamedLikeTheApplication) {
  // The user's own profile names the transaction table books.dbf.
  fs::create_directories(profile().parent_path());
  {
    std::ofstream out(profile(), std::ios::binary);
    out << "[DATA]\r\n[CHCKBK]\r\nPATH=" << (data() / "books.dbf").string()
        << "\r\nACCOUNTS=" << (data() / "accts.dbf").string() << "\r\n";
  }
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  ASSERT_TRUE(addFirstAccount(tmux, "BANK"));
  // The list and its buttons, not a frame with only Close.
  ASSERT_TRUE(tmux.waitForText("Account:      0.00  Selected:      0.00"));
  const std::string screen = tmux.capture();
  EXPECT_NE(screen.find("[Update]"), std::string::npos) << screen;
  EXPECT_TRUE(fs::exists(data() / "books.dbf"));
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_NE(readFile(profile()).find("CHCKBK=" + (data() / "books.dbf").string()),
            std::string::npos)
      << readFile(profile());
}

TEST_F(CheckbookE2eTest, ADateThatIsNotOfTheCalendarIsRefused) {
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  ASSERT_TRUE(addFirstAccount(tmux, "BANK"));

  // February 31st: the last digit moves on to the type list, two Tabs on
  // is the amount.
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Transaction"));
  tmux.type("20260231");
  tmux.sendKeys({"Tab", "Tab"});
  tmux.type("2500");
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("2026/02/31 is not a valid date"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForNoText("is not a valid date"));
  std::string screen = tmux.capture();
  EXPECT_NE(screen.find("New Transaction"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Date: 2026/02/31"), std::string::npos) << screen;

  // Corrected, it goes in.
  tmux.sendKeys({"Home"});
  tmux.type("20260228");
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("Account:    -25.00  Selected:    -25.00"));
  EXPECT_TRUE(tmux.waitForText("2026/02/28"));
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  const ToolRun exported = dbftool({"export", (data() / "CHCKBK.DBF").string()});
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(screenLines(exported.output).size(), 2u) << exported.output;
  EXPECT_NE(exported.output.find("20260228"), std::string::npos) << exported.output;
}

}  // namespace
}  // namespace quillon::e2e
