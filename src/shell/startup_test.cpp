/*
 * Runs startQuillon from beginning to end on a headless display with keys queued beforehand, then
 * checks the status, the pictures of the screen and the files left behind. A picture is taken for
 * each key read, so snapshot 0 shows what stood on the screen when the first key was asked for.
 * The keys must therefore be pushed before start() is called, with Alt-X last to end the loop.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "profile/profile.h"
#include "shell/about_trailer.h"
#include "shell/app_screen.h"
#include "shell/db_environment.h"
#include "shell/shell_test_support.h"
#include "xbase/table.h"

namespace quillon {
namespace {

using testing::testManagers;

// The base fixture is constructed before screen_, so the display and keyboard are there when the
// screen is created, as startQuillon requires.
class StartupTest : public testing::ShellTest {
 protected:
  // The program path lies in the temporary directory, so without an argument the profile name
  // becomes quillon.INI in that directory.
  int16_t start(std::vector<const char*> argv) {
    return startQuillon(screen_, static_cast<int>(argv.size()), argv.data(), path("quillon"));
  }
  AppScreen screen_{testManagers()};
};

// [DATA] starts empty and only CARD2 and MILES have a PATH, so the menu gets buttons for these two
// and none for CHCKBK.
TEST_F(StartupTest, FirstRunCreatesTheTablesOffersTheMenuAndExits) {
  const std::string ini = writeProfile("[DATA]\n[CARD2]\nPATH=" + path("CARD2.DBF") +
                                       "\n[MILES]\nPATH=" + path("MILES.DBF") + "\n");
  keys_.push(key::alt('x'));
  EXPECT_EQ(start({"quillon", ini.c_str()}), 0);

  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  const std::string menu = snapshots_.snapshots[0].rows[0];
  // Each button is eight columns wide with one column between neighbours, which gives the starts
  // 1, 10, 19 and 28.
  EXPECT_EQ(menu.substr(1, 8), "[ CARD ]");
  EXPECT_EQ(menu.substr(10, 8), "[MILES ]");
  EXPECT_EQ(menu.substr(19, 8), "[ABOUT ]");
  EXPECT_EQ(menu.substr(28, 8), "[ EXIT ]");
  EXPECT_TRUE(isFile(path("CARD2.DBF")));
  EXPECT_TRUE(isFile(path("MILES.CGP")));
  // A second Profile reads the file again, which shows that the new tables' paths were written to
  // [DATA] on disk and not just held in memory.
  Profile saved(ini.c_str());
  EXPECT_STREQ(saved.getValue("DATA", "CARD2"), path("CARD2.DBF").c_str());
  EXPECT_STREQ(saved.getValue("DATA", "MILES"), path("MILES.DBF").c_str());
  ASSERT_NE(screen_.environment(), nullptr);
  EXPECT_STREQ(screen_.environment()->profileName(), ini.c_str());
}

TEST_F(StartupTest, WithoutArgumentsTheProfileBesideTheProgramIsRead) {
  makeTestTable("TRIPS.DBF");
  // quillon -> quillon.INI, found as quillon.ini.
  writeProfile("[DATA]\nMILES=" + path("TRIPS.DBF") + "\n", "quillon.ini");
  keys_.push(key::alt('x'));
  EXPECT_EQ(start({"quillon"}), 0);
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  // CARD2 has no entry in this profile, so MILES moves up to the first button position.
  EXPECT_EQ(snapshots_.snapshots[0].rows[0].substr(1, 8), "[MILES ]");
  ASSERT_NE(screen_.environment(), nullptr);
  EXPECT_NE(screen_.environment()->table("MILES"), nullptr);
}

TEST_F(StartupTest, AltBShowsTheAboutNoticeAndTheLoopGoesOn) {
  // The notice is appended to the program file itself, so a file must exist at the path that
  // start() passes as programPath.
  rewriteFile(path("quillon"), "image");
  appendAboutNotice(path("quillon"), "QUILLON 4.5.6\nnotice text");
  const std::string ini = writeProfile("[DATA]\n");
  for (int16_t k : {key::alt('b'), key::Enter, key::alt('x')}) keys_.push(k);
  EXPECT_EQ(start({"quillon", ini.c_str()}), 0);
  // Three keys give three pictures: the menu before Alt-B, the notice before Enter, and the menu
  // again before Alt-X.
  ASSERT_EQ(snapshots_.snapshots.size(), 3u);
  EXPECT_FALSE(snapshots_.snapshots[0].contains("QUILLON 4.5.6"));
  EXPECT_TRUE(snapshots_.snapshots[1].contains("About QUILLON"));
  EXPECT_TRUE(snapshots_.snapshots[1].contains("QUILLON 4.5.6"));
  EXPECT_FALSE(snapshots_.snapshots[2].contains("QUILLON 4.5.6")) << "Ok closed it";
  EXPECT_TRUE(keys_.empty());
}

// Q.INI is not created by the test, so the report comes first and takes the Enter; the menu that
// follows has no record managers and begins with ABOUT.
TEST_F(StartupTest, AProfileWithoutDataIsReportedAndTheProgramStillRuns) {
  keys_.push(key::Enter);  // the report's Ok
  keys_.push(key::alt('x'));
  EXPECT_EQ(start({"quillon", "Q.INI"}), 0);
  ASSERT_EQ(snapshots_.snapshots.size(), 2u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains(
      "File=\"Q.INI\", Section=\"DATA\", Entry=\"\", Missing section"));
  EXPECT_EQ(snapshots_.snapshots[1].rows[0].substr(1, 8), "[ABOUT ]");
}

TEST_F(StartupTest, LinesTheProfileCannotReadAreReportedOnceAndKept) {
  makeTestTable("TRIPS.DBF");
  const std::string text = "[DATA]\r\n# my notes\r\nMILES=" + path("TRIPS.DBF") + "\r\n";
  const std::string ini = writeProfile(text);
  keys_.push(key::Enter);  // the report's Ok
  keys_.push(key::alt('x'));
  EXPECT_EQ(start({"quillon", ini.c_str()}), 0);
  // One picture for the report and one for the menu: a second report would have taken the Alt-X
  // and changed the count.
  ASSERT_EQ(snapshots_.snapshots.size(), 2u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains("Profile Error"));
  EXPECT_TRUE(snapshots_.snapshots[0].contains("Line=2"));
  // The entry after the odd line is read: its table is open, its item offered.
  EXPECT_EQ(snapshots_.snapshots[1].rows[0].substr(1, 8), "[MILES ]");
  // The whole content is compared, CR LF line ends and the unread line included, so any rewriting
  // of the profile that alters it fails here.
  EXPECT_EQ(fileContent(ini), text);
}

// Shows the display on standard error whenever a key is read, so that a
// death test can see what was on the screen. Answers Esc and Alt-X in turn:
// either closes a message box or ends the main loop.
class ScreenToStderr : public Keyboard {
 public:
  explicit ScreenToStderr(const HeadlessDisplay& d) : display_(d) {}
  int16_t readKey(bool) override {
    for (int r = 0; r < display_.rows(); ++r) {
      std::fprintf(stderr, "%s\n", display_.rowText(r).c_str());
    }
    return (++reads_ % 2) ? key::Esc : key::alt('x');
  }

 private:
  // Held by reference, so the display must outlive this keyboard.
  const HeadlessDisplay& display_;
  int reads_ = 0;
};

TEST_F(StartupTest, TooFewFileHandlesEndTheProgramWithMinusOne) {
  // In this style the child process runs the test binary afresh up to the death test instead of
  // continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string ini = writeProfile("[DATA]\n");
  auto startWithFewHandles = [&] {
    ScreenToStderr keyboard(display_);
    ScopedKeyboard guard(&keyboard);
    rlimit few{};
    // The hard limit is lowered too, because an unprivileged process cannot raise its soft limit
    // above it; 20 then stays below the 31 required. This happens in the child process, so other
    // tests keep their handles.
    few.rlim_cur = few.rlim_max = 20;
    setrlimit(RLIMIT_NOFILE, &few);
    start({"quillon", ini.c_str()});
  };
  // An exit status keeps only its low eight bits, so -1 arrives as 255. The text is matched
  // against standard error, where the keyboard above prints the screen.
  EXPECT_EXIT(startWithFewHandles(), ::testing::ExitedWithCode(255),
              "Not enough file handles available; minimum=31");
}

}  // namespace
}  // namespace quillon
