/*
 * Builds the main menu over profiles written for each case and reads the buttons back from the top
 * row of the painted display. The tests check which managers are offered and at what column, that
 * a table already open through the DATA section wins over PATH, and that a table opened or created
 * from PATH is then known by its manager's name.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "profile/profile.h"
#include "shell/app_screen.h"
#include "shell/db_environment.h"
#include "shell/engine_error_window.h"
#include "shell/shell_test_support.h"
#include "tui/button_group.h"
#include "xbase/table.h"

namespace quillon {
namespace {

using testing::testManagers;

class MainMenuTest : public testing::ShellTest {
 protected:
  MainMenuTest() {
    setRunningScreen(&screen_);
    setErrorHook(showEngineError);
  }
  // Builds the menu over `profileText` and answers the top row of the screen.
  std::string menuRow(const std::string& profileText) {
    const std::string ini = writeProfile(profileText);
    profile_ = std::make_unique<Profile>(ini.c_str());
    env_ = std::make_unique<DbEnvironment>(*profile_, ini.c_str());
    bar_ = buildMainMenu(screen_, *env_);
    EXPECT_NE(bar_, nullptr);
    screen_.paint();
    return display_.rowText(0);
  }
  // Eight characters is the width of one button, brackets included.
  std::string at(const std::string& row, int column) { return row.substr(column, 8); }

  AppScreen screen_{testManagers()};
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<DbEnvironment> env_;
  ButtonGroup* bar_ = nullptr;
};

TEST_F(MainMenuTest, Placement) {
  const std::string missingDir = path("nodir");
  struct Case {
    const char* name;
    std::string profile;
    std::vector<std::pair<int, std::string>> buttons;  // column, text
  } cases[] = {
      {"all offered",
       "[DATA]\n[CARD2]\nPATH=" + path("CARD2.DBF") + "\n[MILES]\nPATH=" + path("MILES.DBF") +
           "\n[CHCKBK]\nPATH=" + path("CHCKBK.DBF") + "\n",
       {{1, "[ CARD ]"}, {10, "[MILES ]"}, {19, "[CHECKB]"}, {28, "[ABOUT ]"}, {37, "[ EXIT ]"}}},
      {"only the mileage log",
       "[DATA]\n[CARD2]\nFILE=NOTFILED\n[MILES]\nPATH=" + path("MILES.DBF") +
           "\n[CHCKBK]\nPATH=" + missingDir + "/CHCKBK.DBF\n",
       {{1, "[MILES ]"}, {10, "[ABOUT ]"}, {19, "[ EXIT ]"}}},
      {"nothing offered", "[DATA]\n", {{1, "[ABOUT ]"}, {10, "[ EXIT ]"}}},
  };
  for (const Case& c : cases) {
    const std::string row = menuRow(c.profile);
    for (const auto& [column, text] : c.buttons) {
      EXPECT_EQ(at(row, column), text) << c.name << ": " << row;
    }
    // The first column after the last button: with all five offered this is 37 + 8 = 45.
    const int end = c.buttons.back().first + 8;
    EXPECT_EQ(row.find_first_not_of(' ', static_cast<size_t>(end)), std::string::npos)
        << c.name << ": nothing after EXIT: " << row;
    // All cases share one screen, so the bar has to go before the next case builds its own.
    delete bar_;
  }
  EXPECT_TRUE(snapshots_.snapshots.empty()) << "no error window on the way";
}

TEST_F(MainMenuTest, ATableOpenFromDataIsOfferedWithoutReadingPath) {
  // The DATA entry opens this table under the alias MILES, although its file is called TRIPS.
  makeTestTable("TRIPS.DBF");
  // MILES's PATH could not be created; the table open under MILES is used.
  const std::string row = menuRow("[DATA]\nMILES=" + path("TRIPS.DBF") +
                                  "\n[MILES]\nPATH=" + path("nodir/MILES.DBF") + "\n");
  EXPECT_EQ(at(row, 1), "[MILES ]") << row;
  EXPECT_FALSE(isFile(path("nodir/MILES.DBF")));
  EXPECT_STREQ(profile_->getValue("DATA", "MILES"), path("TRIPS.DBF").c_str())
      << "the DATA entry is not rewritten";
}

TEST_F(MainMenuTest, ATableMadeReadyAtFirstUseIsOpenUnderTheApplicationName) {
  // One table to open, one to create; neither file is named like its
  // application.
  makeTestTable("ledger.dbf");
  const std::string row =
      menuRow("[DATA]\n[CHCKBK]\nPATH=" + path("ledger.dbf") + "\n[MILES]\nPATH=" +
              path("trips.dbf") + "\n");
  // CHCKBK comes first in the profile, but the buttons follow the order of the screen's managers.
  EXPECT_EQ(at(row, 1), "[MILES ]") << row;
  EXPECT_EQ(at(row, 10), "[CHECKB]") << row;
  for (const char* name : {"MILES", "CHCKBK"}) {
    Table* t = env_->table(name);
    ASSERT_NE(t, nullptr) << name << " is found by its manager in the first run";
    // Tag names here are the first five letters of the name and a 1: MILES gives MILES1, CHCKBK
    // gives CHCKB1.
    EXPECT_NE(t->tag(std::string(name).substr(0, 5) + "1"), nullptr) << name;
  }
  // The names of the files are not aliases, so looking up by them finds nothing.
  EXPECT_EQ(env_->table("LEDGER"), nullptr);
  EXPECT_EQ(env_->table("TRIPS"), nullptr);
  delete bar_;
}

}  // namespace
}  // namespace quillon
