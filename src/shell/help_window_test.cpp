/*
 * Drives the help viewer through a whole AppScreen: keys go in through press, and the tests read
 * the result from the simulated display, the screen's children and the environment's tables. Each
 * test first writes a help table and a profile that points to it, or leaves out or spoils one of
 * these, and then presses F1. Covered are moving about the outline and reading topics, closing and
 * reopening, the focus afterwards, failures to open, a very long topic, a missing tag file and the
 * release of the table.
 */
#include "shell/help_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "profile/profile.h"
#include "shell/app_screen.h"
#include "shell/db_environment.h"
#include "shell/engine_error_window.h"
#include "shell/help_list.h"
#include "shell/help_test_support.h"
#include "shell/help_text_pane.h"
#include "tui/list_window.h"
#include "tui/msg.h"

namespace quillon {
namespace {

using testing::testManagers;

// One '#' starts an entry at the top level and two start one below it. Beta, having entries below
// it, is a list and the others are topics, so the outline shows three rows while Beta is closed
// and five when it is open.
constexpr std::string_view kOutline =
    "# Alpha\nThe first topic.\n"
    "# Beta\n## Beta one\none\\ntwo\n## Beta two\nA \\4red\\7 word.\n"
    "# Gamma\nThe last topic.\n";

class HelpWindowTest : public testing::HelpTableTest {
 protected:
  // With this hook an engine error shows as a window, which the tests on failed opens count among
  // the snapshots.
  HelpWindowTest() {
    setRunningScreen(&screen_);
    setErrorHook(showEngineError);
  }

  // The screen's environment over a profile whose HELP section is `help`.
  void giveEnvironment(const std::string& help) {
    const std::string ini = writeProfile("[DATA]\n[HELP]\n" + help);
    auto profile = std::make_unique<Profile>(ini.c_str());
    auto env = std::make_unique<DbEnvironment>(*profile, ini.c_str());
    // Moving the unique_ptr leaves the Profile at its address, so the reference handed to the
    // environment above stays good.
    screen_.setProfile(std::move(profile));
    screen_.setEnvironment(std::move(env));
  }
  void withHelpTable() {
    writeHelpSource(kOutline);
    giveEnvironment("PATH=" + path("HELP.DBF") + "\n");
  }
  // A key through the screen, then the messages it posted, then a paint.
  bool press(int16_t k) {
    KeyBMsg m(k, nullptr, true);
    const bool handled = screen_.handleMessage(m);
    // Handling one message may post another, so the loop runs until the queue is empty. The
    // viewer's Escape needs this, because it only posts its close; the value returned is still the
    // answer to the key itself.
    while (!screen_.queue().empty()) {
      std::unique_ptr<Msg> posted = screen_.nextMessage();
      if (posted) screen_.handleMessage(*posted);
    }
    screen_.paint();
    return handled;
  }
  // Null while no viewer is open, since a static_cast of a null pointer stays null.
  HelpWindow* help() { return static_cast<HelpWindow*>(screen_.helpWindow()); }
  // Display row r inside the viewer's frame from column c, trailing blanks
  // dropped.
  std::string shown(int r, int c = 3) {
    // The viewer covers columns 2 to 77 with its frame on both ends, so the text lies in 3 to 76:
    // from c = 3 that is 77 - 3 = 74 characters.
    std::string s = display_.rowText(r).substr(static_cast<size_t>(c), static_cast<size_t>(77 - c));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  bool findShown(const std::string& text, int& row, int& column) {
    for (int r = 0; r < display_.rows(); ++r) {
      const size_t at = display_.rowText(r).find(text);
      if (at != std::string::npos) {
        row = r;
        column = static_cast<int>(at);
        return true;
      }
    }
    return false;
  }
  // The display row holding text, -1 when none does.
  int rowWith(const std::string& text) {
    for (int r = 0; r < display_.rows(); ++r) {
      if (display_.rowText(r).find(text) != std::string::npos) return r;
    }
    return -1;
  }

  AppScreen screen_{testManagers()};
};

TEST_F(HelpWindowTest, F1OpensTheOutlineAndEnterReadsATopic) {
  withHelpTable();
  EXPECT_TRUE(press(key::F1));
  ASSERT_NE(help(), nullptr);
  ASSERT_TRUE(help()->complete());
  EXPECT_EQ(help()->top(), 1) << "below the menu row";
  EXPECT_EQ(help()->left(), 2);
  EXPECT_EQ(help()->currentChild(), help()->listWindow()) << "the outline is in front";

  const int titleRow = rowWith("Help");
  ASSERT_EQ(titleRow, 1) << display_.rowText(1);
  EXPECT_NE(rowWith("use '+' to expand, '-' to collapse, <enter> to select"), -1);
  // Display row 1 holds the frame and title, so outline row 0 is on display row 2.
  EXPECT_EQ(shown(2, 3), "<*> Alpha");
  EXPECT_EQ(shown(3, 3), "[+] Beta");
  EXPECT_EQ(shown(4, 3), "<*> Gamma");

  press(key::Down);
  press('+');
  EXPECT_EQ(shown(3, 3), "[-] Beta");
  EXPECT_EQ(shown(4, 3), "  <*> Beta one");
  EXPECT_EQ(shown(5, 3), "  <*> Beta two");
  press('-');
  EXPECT_EQ(shown(4, 3), "<*> Gamma");
  press(key::Enter);  // Enter on a list opens it too
  EXPECT_EQ(shown(4, 3), "  <*> Beta one");

  // The selection is still on Beta, so one step down reaches Beta one.
  press(key::Down);
  press(key::Enter);
  EXPECT_EQ(help()->currentChild(), help()->pane());
  EXPECT_EQ(rowWith("Beta one"), 1) << "the topic's header is the pane's title";
  EXPECT_EQ(shown(2, 3), "one");
  EXPECT_EQ(shown(3, 3), "two");
  EXPECT_EQ(display_.rowText(1)[2], '\xC9') << "double frame";
  EXPECT_FALSE(press('+')) << "keys mean nothing on the page";
  EXPECT_FALSE(press('x'));
  EXPECT_EQ(shown(2, 3), "one") << "nothing typed into the page";

  press(key::Esc);
  EXPECT_EQ(help()->currentChild(), help()->listWindow()) << "Escape on the page: the outline";
  EXPECT_EQ(shown(4, 3), "  <*> Beta one");

  press(key::Down);
  press(key::Enter);
  int row = -1, column = -1;
  ASSERT_TRUE(findShown("red", row, column));
  EXPECT_EQ(display_.attributeAt(row, column), 4) << "\\4 colours the word";
  // "red" and the blank after it take four columns, so this is the first letter of "word", after
  // the change back to 7.
  EXPECT_EQ(display_.attributeAt(row, column + 4), 7);
  EXPECT_EQ(help()->pane()->attribute(), 7) << "the last colour stays";
  press(key::Esc);
}

TEST_F(HelpWindowTest, EscapeClosesAndTheNextF1LandsOnTheSameRow) {
  withHelpTable();
  press(key::F1);
  press(key::Down);
  press(key::Down);  // Gamma
  press(key::Esc);
  EXPECT_EQ(help(), nullptr) << "closed and forgotten";
  EXPECT_EQ(screen_.childCount(), 0);

  press(key::F1);
  ASSERT_NE(help(), nullptr);
  // Beta is closed, so the rows are Alpha 0, Beta 1 and Gamma 2, which puts Gamma on display row 2
  // + 2 = 4.
  EXPECT_EQ(help()->listWindow()->selectedIndex(), 2);
  EXPECT_EQ(display_.attributeAt(4, 3), attr::LightBlue) << "Gamma is highlighted";

  // A second F1 brings the open viewer to the front; no second one opens.
  HelpWindow* first = help();
  EXPECT_TRUE(press(key::F1));
  EXPECT_EQ(help(), first);
  EXPECT_EQ(screen_.childCount(), 1);
}

TEST_F(HelpWindowTest, ClosingHelpGivesTheFocusBackToTheWindowItWasOpenedOver) {
  withHelpTable();
  CommandMsg openMiles(91);
  ASSERT_TRUE(screen_.handleMessage(openMiles));
  Window* manager = screen_.managerWindow(ManagerSlot::kMileage);
  ASSERT_NE(manager, nullptr);
  // With a third child on the screen, the window that gets the focus after closing is no longer
  // the only one left, so the test can tell the manager from the bar.
  new Window(&screen_, 1, 80, 0, 0);  // a menu bar, the oldest child
  screen_.bringToFront(manager);
  ASSERT_EQ(screen_.currentChild(), manager);

  press(key::F1);
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(screen_.currentChild(), help());
  EXPECT_FALSE(manager->isActive());
  press(key::Esc);
  EXPECT_EQ(help(), nullptr);
  EXPECT_EQ(screen_.currentChild(), manager);
  EXPECT_TRUE(manager->isActive());
}

TEST_F(HelpWindowTest, AHelpSystemThatCannotOpenIsReportedOnEachF1) {
  struct Case {
    const char* name;
    std::string help;        // the HELP section
    const char* removed;     // a file of the table taken away
    // A missing PATH or a table with other columns is found without an engine error, so those
    // cases expect the final message alone.
    int engineErrors;        // CodeBase error windows before the message
  } cases[] = {
      {"no PATH", "", nullptr, 0},
      {"an empty PATH", "PATH=\n", nullptr, 0},
      {"no table", "PATH=" + path("MISSING.DBF") + "\n", nullptr, 1},
      {"no memo file", "PATH=" + path("HELP.DBF") + "\n", "HELP.DBT", 1},
      {"an index the group names is missing", "PATH=" + path("HELP.DBF") + "\n", "HELP1.NTX", 1},
      {"not a help table", "PATH=" + path("OTHER.DBF") + "\n", nullptr, 0},
  };
  makeTestTable("OTHER.DBF");
  for (const Case& c : cases) {
    // The help table is written anew for every case, because an earlier case may have removed one
    // of its files.
    writeHelpSource(kOutline);
    if (c.removed != nullptr) std::filesystem::remove(path(c.removed));
    giveEnvironment(c.help);
    // The second round shows that a failed open leaves nothing behind: F1 tries again and reports
    // again.
    for (int round = 0; round < 2; ++round) {
      snapshots_.snapshots.clear();
      // The keys are queued before F1, since each message window waits for one. The loop runs to
      // engineErrors inclusive, so one engine error gives two Enters: one for its window and one
      // for the final message.
      for (int i = 0; i <= c.engineErrors; ++i) keys_.push(key::Enter);
      EXPECT_TRUE(press(key::F1));
      ASSERT_EQ(snapshots_.snapshots.size(), static_cast<size_t>(c.engineErrors + 1)) << c.name;
      if (c.engineErrors > 0) {
        EXPECT_TRUE(snapshots_.snapshots[0].contains("CodeBase Error")) << c.name;
      }
      const DisplaySnapshot& last = snapshots_.snapshots.back();
      EXPECT_TRUE(last.contains("Error opening help system")) << c.name;
      EXPECT_TRUE(last.contains("Open Help")) << c.name;
      EXPECT_EQ(help(), nullptr) << c.name << ": not kept";
      EXPECT_EQ(screen_.childCount(), 0) << c.name;
    }
  }
}

TEST_F(HelpWindowTest, AMegabyteTopicShowsItsFirstPageAndColoursEndWithTheirTopic) {
  std::string huge;
  while (huge.size() < (1u << 20)) huge += "word \\4red\\7 ";
  writeHelpRows({{"CONTENTS", 0, "Huge", "", huge},
                 {"CONTENTS", 0, "Red", "", "\\Cred \\"},  // a lone backslash at the end
                 {"CONTENTS", 0, "Small", "", "x"}});
  giveEnvironment("PATH=" + path("HELP.DBF") + "\n");
  press(key::F1);
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(shown(2), "<*> Huge");
  press(key::Enter);
  ASSERT_EQ(help()->currentChild(), help()->pane());
  EXPECT_EQ(shown(2).substr(0, 14), "word red word ");
  // The page's 22 rows are display rows 2 to 23. Eight times "word red " takes 72 of the 74
  // columns and the next "word" would end at 76, so it wraps and each full row begins with "word".
  EXPECT_EQ(shown(23).substr(0, 5), "word ") << "the page is full to its last row";
  press(key::Esc);
  press(key::Down);
  press(key::Enter);
  EXPECT_EQ(shown(2), "red");
  EXPECT_EQ(help()->pane()->attribute(), 12) << "the colour stays after the text";
  press(key::Esc);
  press(key::Down);
  press(key::Enter);
  EXPECT_EQ(shown(2), "x");
  EXPECT_EQ(display_.attributeAt(2, 3), 7) << "the next topic starts in the pane's own colour";
}

TEST_F(HelpWindowTest, WithoutTheKeyTagTheViewerOpensEmpty) {
  writeHelpSource(kOutline);
  // Without this file the table still opens, but the outline has no rows. The keys below therefore
  // act with nothing to select, and must neither add rows nor stop Escape from closing.
  std::filesystem::remove(path("HELP.CGP"));
  giveEnvironment("PATH=" + path("HELP.DBF") + "\n");
  press(key::F1);
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(help()->outline()->rowCount(), 0);
  press('+');
  EXPECT_EQ(help()->outline()->rowCount(), 0);
  press(key::Enter);
  press(key::Esc);
  EXPECT_EQ(help(), nullptr);
}

TEST_F(HelpWindowTest, ClosingTheViewerClosesTheHelpTable) {
  withHelpTable();
  press(key::F1);
  ASSERT_NE(help(), nullptr);
  // The path is copied, because the Table is gone once the viewer has closed.
  const std::string table = help()->table()->path();
  EXPECT_NE(screen_.environment()->table("HELP"), nullptr);
  press(key::Esc);
  EXPECT_EQ(screen_.environment()->table("HELP"), nullptr);
  // A second, separate engine opens the same file, which would fail if the viewer's environment
  // still held its locks.
  CODE4 other;  // its exclusive locks are gone too
  Table* t = other.open(table);
  EXPECT_NE(t, nullptr);
  other.close(t);
}

}  // namespace
}  // namespace quillon
