// The profile as a user who edits it by hand meets it: a line the program
// cannot read is reported once at start and kept through the saves that
// follow, and a profile that cannot be written (marked read-only) is told,
// once, when a setting is changed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "manager_steps.h"
#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

class ProfileE2eTest : public QuillonHomeTest {
 protected:
  // The profile lies in the working directory and is named relatively, so
  // that the reports that name it fit on one row of their box.
  fs::path profile() const { return root_ / "QUILLON.INI"; }
  TmuxSession& startQuillon() { return start({E2E_QUILLON, "QUILLON.INI"}); }
};

TEST_F(ProfileE2eTest, ALineThatCannotBeReadIsReportedAndKept) {
  fs::create_directories(dataDir());
  const std::string note = "# my notes: the bank account is the main one";
  {
    std::ofstream out(profile(), std::ios::binary);
    out << "[DATA]\r\n[CHCKBK]\t; the account manager\r\n"
        << note << "\r\nPATH=" << (dataDir() / "CHCKBK.DBF").string()
        << "\r\nACCOUNTS=" << (dataDir() / "ACCOUNTS.DBF").string() << "\r\nTAG4=CHCKB6\r\n";
  }

  // Reported once, naming the file and the line; the rest is read.
  TmuxSession& tmux = startQuillon();
  ASSERT_TRUE(tmux.waitForText("Profile Error"));
  EXPECT_TRUE(tmux.waitForText("File=\"QUILLON.INI\", Line=3"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  EXPECT_FALSE(tmux.waitForText("Profile Error", milliseconds(300)));

  // Selecting an account saves the profile: the note stays where it was.
  ASSERT_TRUE(addFirstAccount(tmux, "bank"));
  tmux.sendKeys({"Alt-X"});
  ASSERT_EQ(tmux.waitForExit(), 0);
  std::string saved = readFile(profile());
  EXPECT_NE(saved.find("[CHCKBK]\t; the account manager\r\n" + note + "\r\nPATH="),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("TAG4=CHCKB6\r\nACCOUNTID=BANK\r\n"), std::string::npos) << saved;

  // Marked read-only, the profile is not rewritten; the first setting that
  // cannot be saved says so, the next one does not say it again.
  ASSERT_EQ(::chmod(profile().c_str(), 0444), 0);
  TmuxSession& again = startQuillon();
  ASSERT_TRUE(again.waitForText("Line=4"));  // the save put CHCKBK= under DATA
  again.sendKeys({"Enter"});
  ASSERT_TRUE(again.waitForText("[CHECKB]"));
  again.sendKeys({"Alt-H"});
  ASSERT_TRUE(again.waitForText("Account Manager (BANK)"));
  for (int change = 0; change < 2; ++change) {
    again.sendKeys({"Alt-V"});
    ASSERT_TRUE(again.waitForText("Set View Options"));
    again.sendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(again.waitForText("Select sort expression"));
    again.sendKeys({change == 0 ? "Down" : "Up", "Enter"});
    ASSERT_TRUE(again.waitForNoText("Select sort expression"));
    if (change == 0) {
      ASSERT_TRUE(again.waitForText("File=\"QUILLON.INI\", not saved: Permission denied"));
      again.sendKeys({"Enter"});
      ASSERT_TRUE(again.waitForNoText("Permission denied"));
    } else {
      EXPECT_FALSE(again.waitForText("Permission denied", milliseconds(300)));
    }
  }
  again.sendKeys({"Alt-X"});
  ASSERT_EQ(again.waitForExit(), 0);
  EXPECT_EQ(readFile(profile()), saved);
}

TEST_F(ProfileE2eTest, ATableOfAnotherKindIsNamedAndTheProgramGoesOn) {
  // The account manager's entries name the mileage log's table.
  fs::create_directories(dataDir());
  const std::string miles = (dataDir() / "MILES.DBF").string();
  ASSERT_EQ(dbftool({"create", miles, "DATE:D", "DESC:C:40", "ODBEG:N:6", "ODEND:N:6",
                     "CHRGCD:C:10", "VEHID:C:6"})
                .status,
            0);
  {
    std::ofstream out(profile(), std::ios::binary);
    out << "[DATA]\r\nCHCKBK=" << miles << "\r\n[CHCKBK]\r\nPATH=" << miles
        << "\r\nACCOUNTS=" << (dataDir() / "ACCOUNTS.DBF").string()
        << "\r\nACCOUNTID=BANK\r\n";
  }
  const std::string before = readFile(miles);

  TmuxSession& tmux = startQuillon();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  tmux.sendKeys({"Alt-H"});
  ASSERT_TRUE(tmux.waitForText("Wrong Table")) << tmux.capture();
  EXPECT_TRUE(tmux.waitForText("its column 1 is DATE of type D, not KEYTHIS of type C"))
      << tmux.capture();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForNoText("Wrong Table")) << tmux.capture();
  EXPECT_EQ(tmux.capture().find("Account Manager"), std::string::npos) << tmux.capture();

  // Nothing else stands in the way: the program ends as usual, and the
  // table is as it was.
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(readFile(miles), before);
}

}  // namespace
}  // namespace quillon::e2e
