// Help as a person uses it: F1 from the main menu and from inside the
// account manager, the mileage log and the card manager, a list opened, a
// topic read, Escape
// back and Escape closing; after a restart F1 finds the outline as it was
// left. The run command seeds the shipped help table once and keeps the
// user's copy. A damaged help table is reported and the program goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "manager_steps.h"
#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

constexpr char kStatusLine[] = "use '+' to expand, '-' to collapse, <enter> to select";

class HelpE2eTest : public QuillonHomeTest {
 protected:
  TmuxSession& startAtMenu() {
    TmuxSession& tmux = start();
    EXPECT_TRUE(tmux.waitForText("[ EXIT ]"));
    return tmux;
  }
  void openHelp(TmuxSession& tmux) {
    tmux.sendKeys({"F1"});
    ASSERT_TRUE(tmux.waitForText(kStatusLine));
  }
  void exitProgram(TmuxSession& tmux) {
    tmux.sendKeys({"Alt-X"});
    EXPECT_EQ(tmux.waitForExit(), 0);
  }
};

TEST_F(HelpE2eTest, F1FromTheMenuReadsATopicAndReopensWhereItWasLeft) {
  TmuxSession& tmux = startAtMenu();
  ASSERT_TRUE(fs::exists(dataDir() / "HELP.DBF")) << "the run command seeds the help table";
  for (const char* companion : {"HELP.DBT", "HELP.CGP", "HELP1.NTX"}) {
    EXPECT_TRUE(fs::exists(dataDir() / companion)) << companion;
  }
  EXPECT_NE(readFile(profilePath()).find("[HELP]"), std::string::npos);

  openHelp(tmux);
  std::string screen = tmux.capture();
  EXPECT_EQ(rowOf(screen, "Help"), 1) << screen;
  EXPECT_EQ(rowOf(screen, "<*> Using help"), 2) << screen;
  EXPECT_EQ(rowOf(screen, "[+] Browsing records"), 5) << screen;
  EXPECT_NE(rowOf(screen, "[ EXIT ]"), -1) << "the menu stays above the viewer";

  // Down to "Browsing records", open it, and read its first topic.
  tmux.sendKeys({"Down", "Down", "Down", "+"});
  ASSERT_TRUE(tmux.waitForText("[-] Browsing records"));
  EXPECT_TRUE(tmux.waitForText("  <*> The record list"));
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitForText("A record manager shows its records as a list"));
  screen = tmux.capture();
  EXPECT_EQ(rowOf(screen, "The record list"), 1) << "the topic's title: " << screen;
  EXPECT_EQ(rowOf(screen, kStatusLine), -1) << screen;

  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForText(kStatusLine));
  EXPECT_TRUE(tmux.waitForNoText("A record manager shows its records as a list"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText(kStatusLine));
  EXPECT_TRUE(tmux.waitForText("[ EXIT ]"));
  exitProgram(tmux);

  // The outline's state went into the user's copy, which a second run of
  // the run command keeps.
  const ToolRun check = dbftool({"check", (dataDir() / "HELP.DBF").string()});
  EXPECT_EQ(check.status, 0) << check.output;

  TmuxSession& again = startAtMenu();
  openHelp(again);
  EXPECT_TRUE(again.waitForText("[-] Browsing records")) << "the list stays open";
  again.sendKeys({"Enter"});
  EXPECT_TRUE(again.waitForText("A record manager shows its records as a list"))
      << "Enter reads the topic the viewer was closed on";
  again.sendKeys({"Esc"});
  ASSERT_TRUE(again.waitForText(kStatusLine));
  again.sendKeys({"Up", "-"});
  EXPECT_TRUE(again.waitForNoText("The record list")) << "- closes the list";
  again.sendKeys({"Esc"});
  ASSERT_TRUE(again.waitForNoText(kStatusLine));
  exitProgram(again);
}

TEST_F(HelpE2eTest, F1InsideARecordManagerLeavesItAsItWas) {
  TmuxSession& tmux = startAtMenu();
  ASSERT_TRUE(addFirstAccount(tmux, "SAVINGS"));

  openHelp(tmux);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Help is an outline of lists and topics."));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForText(kStatusLine));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText(kStatusLine));
  ASSERT_TRUE(tmux.waitForText("Account Manager (SAVINGS)"));
  EXPECT_TRUE(tmux.waitForText("[Smmry ]"));

  // The manager has the keys again.
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Transaction"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("New Transaction"));

  // The same over the mileage log, and its pages are there.
  tmux.sendKeys({"Alt-M"});
  ASSERT_TRUE(tmux.waitForText("Mileage Log Manager"));
  openHelp(tmux);
  tmux.sendKeys({"Down", "Down", "Down", "Down", "Down", "+"});  // from "Using help"
  ASSERT_TRUE(tmux.waitForText("[-] Mileage log"));
  tmux.sendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitForText("Readings are typed from the right"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForText(kStatusLine));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText(kStatusLine));
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Mileage Record"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("New Mileage Record"));
  exitProgram(tmux);
}

TEST_F(HelpE2eTest, F1OverTheCardManagerReadsItsTopicsAndGivesItBack) {
  TmuxSession& tmux = startAtMenu();
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("MultiFile Card Mgr (NOTFILED)"));

  openHelp(tmux);
  tmux.sendKeys({"Down", "Down", "Down", "Down", "Down", "Down", "+"});  // from "Using help"
  ASSERT_TRUE(tmux.waitForText("[-] Card manager"));
  EXPECT_TRUE(tmux.waitForText("  [+] Printing cards"));
  tmux.sendKeys({"Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitForText("opens \"Select File\""));
  EXPECT_EQ(rowOf(tmux.capture(), "Choosing a card file"), 1) << "the topic's title";
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForText(kStatusLine));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText(kStatusLine));
  ASSERT_TRUE(tmux.waitForText("MultiFile Card Mgr (NOTFILED)"));

  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Card"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("New Card"));
  exitProgram(tmux);
}

TEST_F(HelpE2eTest, ADamagedHelpTableIsReportedAndTheProgramGoesOn) {
  TmuxSession& tmux = startAtMenu();
  exitProgram(tmux);
  fs::remove(dataDir() / "HELP.DBT");

  TmuxSession& again = startAtMenu();
  again.sendKeys({"F1"});
  ASSERT_TRUE(again.waitForText("CodeBase Error"));
  again.sendKeys({"Enter"});
  ASSERT_TRUE(again.waitForText("Error opening help system"));
  again.sendKeys({"Enter"});
  ASSERT_TRUE(again.waitForNoText("Error opening help system"));
  again.sendKeys({"Alt-H"});
  EXPECT_TRUE(again.waitForText("Account Description:")) << "the program goes on";
  again.sendKeys({"Esc"});
  ASSERT_TRUE(again.waitForNoText("Account Description:"));
  exitProgram(again);
  EXPECT_FALSE(fs::exists(dataDir() / "HELP.DBT")) << "the run command adds nothing to a user's copy";
}

}  // namespace
}  // namespace quillon::e2e
