/*
 * Drives an AppScreen with command and key messages and checks which windows it opens, which
 * messages it refuses and what it writes on the way out. Manager commands need giveEnvironment
 * first, because the screen turns them down without an environment. Answers go into keys_ before
 * the message is sent, since a dialog runs inside the handling of that message; what it showed is
 * read afterwards from snapshots_. The exit tests install a FaultPlan for a limited scope, so the
 * same pending data can first fail to be written and later succeed.
 */
#include "shell/app_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "profile/profile.h"
#include "shell/about_trailer.h"
#include "shell/db_environment.h"
#include "shell/engine_error_window.h"
#include "shell/shell_test_support.h"
#include "tui/msg.h"
#include "xbase/table.h"

namespace quillon {
namespace {

using testing::TestManagerWindow;
using testing::testManagers;

// Each test gets its own screen_ built on the test managers, with no profile or environment until
// the test asks for them.
class AppScreenTest : public testing::ShellTest {
 protected:
  // The engine error window takes the running screen as its parent and centres on it, so this is
  // set before any test body runs.
  AppScreenTest() { setRunningScreen(&screen_); }

  // The tables listed in profileText are opened in here, by the DbEnvironment constructor, so
  // reports about them come before any command. The default text has an empty DATA section, which
  // opens nothing and reports nothing. The environment keeps a plain pointer to the profile;
  // moving the unique_ptr into the screen leaves the Profile object where it is, so that pointer
  // stays valid.
  void giveEnvironment(const std::string& profileText = "[DATA]\n") {
    const std::string ini = writeProfile(profileText);
    auto profile = std::make_unique<Profile>(ini.c_str());
    auto env = std::make_unique<DbEnvironment>(*profile, ini.c_str());
    screen_.setProfile(std::move(profile));
    screen_.setEnvironment(std::move(env));
  }
  // The result tells whether the screen took the command, not whether a window came of it.
  bool command(int16_t number, WIN0* target = nullptr) {
    CommandMsg m(number, target);
    return screen_.handleMessage(m);
  }
  // The cast is unchecked and holds because screen_ was built from testManagers(). A slot without
  // a window gives null.
  TestManagerWindow* window(ManagerSlot s) {
    return static_cast<TestManagerWindow*>(screen_.managerWindow(s));
  }

  AppScreen screen_{testManagers()};
};

// Three commands leave two windows: 91 opens the mileage log, 90 the card window on top of it, and
// the second 91 only changes which of them is current.
TEST_F(AppScreenTest, ManagerCommandsOpenOneWindowEachAndBringItToFront) {
  giveEnvironment();
  EXPECT_TRUE(command(91));
  TestManagerWindow* miles = window(ManagerSlot::kMileage);
  ASSERT_NE(miles, nullptr);
  EXPECT_EQ(miles->name, "MILES");
  EXPECT_EQ(miles->opens, 1);
  EXPECT_EQ(screen_.currentChild(), miles);

  EXPECT_TRUE(command(90));
  TestManagerWindow* card = window(ManagerSlot::kCard);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->name, "CARD2");
  EXPECT_EQ(screen_.currentChild(), card);

  // Choosing the mileage log again brings its window to the front.
  EXPECT_TRUE(command(91));
  EXPECT_EQ(window(ManagerSlot::kMileage), miles);
  // A count still at 1 on the same pointer shows that the window was raised without being opened
  // again.
  EXPECT_EQ(miles->opens, 1);
  EXPECT_EQ(screen_.currentChild(), miles);
  EXPECT_EQ(screen_.childCount(), 2);
  EXPECT_EQ(window(ManagerSlot::kAccount), nullptr);
}

// Closing must empty the window's slot as well as remove the child, otherwise the next 91 would
// try to raise a window that is gone.
TEST_F(AppScreenTest, CloseClearsTheFieldAndTheNextCommandOpensANewWindow) {
  giveEnvironment();
  command(93);
  command(91);
  Window* miles = screen_.managerWindow(ManagerSlot::kMileage);
  ASSERT_NE(miles, nullptr);

  // The close command carries the window it is meant for, so the account window stays although
  // both are children of the same screen.
  EXPECT_TRUE(command(cmd::Close, miles));
  EXPECT_EQ(screen_.managerWindow(ManagerSlot::kMileage), nullptr);
  EXPECT_NE(screen_.managerWindow(ManagerSlot::kAccount), nullptr) << "only the closed one";
  EXPECT_EQ(screen_.childCount(), 1);

  EXPECT_TRUE(command(91));
  ASSERT_NE(window(ManagerSlot::kMileage), nullptr);
  // The new window is recognised by its own fresh count of 1. Comparing it with the old pointer
  // would prove nothing, as a new object may get the same address.
  EXPECT_EQ(window(ManagerSlot::kMileage)->opens, 1);
  EXPECT_EQ(screen_.childCount(), 2);
}

TEST_F(AppScreenTest, CommandsThatAreNotTheScreens) {
  // Without an environment no manager or About command is taken.
  EXPECT_FALSE(command(91));
  EXPECT_FALSE(command(25));
  EXPECT_EQ(screen_.childCount(), 0);

  giveEnvironment();
  // 92 lies between two numbers that do open managers, 91 and 93, so this catches a range test
  // used in place of a lookup.
  EXPECT_FALSE(command(92)) << "no manager has 92";
  EXPECT_FALSE(command(17));
  // DATA is empty here, so there is nothing to write and Exit ends the loop without a question.
  EXPECT_TRUE(command(cmd::Exit));
  EXPECT_FALSE(screen_.isRunning());
}

// The row's making function returns null and its opening function fails the test if it is reached.
// The command still counts as taken, but the slot and the child list stay empty.
TEST_F(AppScreenTest, AManagerWindowThatCannotBeMadeIsIgnored) {
  static const RecordManager rows[] = {
      {"~M~ILES", 91, "MILES", ManagerSlot::kMileage, nullptr, nullptr,
       [](DbEnvironment&, AppScreen&, const char*) -> Window* { return nullptr; },
       [](Window&) { ADD_FAILURE() << "opened a window that was not made"; }},
  };
  AppScreen screen{rows};
  const std::string ini = writeProfile("[DATA]\n");
  auto profile = std::make_unique<Profile>(ini.c_str());
  // The environment is built from *profile while the local pointer still owns it. Moving the
  // profile away first would leave a null pointer to dereference here.
  screen.setEnvironment(std::make_unique<DbEnvironment>(*profile, ini.c_str()));
  screen.setProfile(std::move(profile));
  CommandMsg m(91);
  EXPECT_TRUE(screen.handleCommand(m));
  EXPECT_EQ(screen.managerWindow(ManagerSlot::kMileage), nullptr);
  EXPECT_EQ(screen.childCount(), 0);
}

TEST_F(AppScreenTest, ATableOfAnotherLayoutIsNamedAndNoManagerOpensOnIt) {
  // The profile's DATA names, under MILES, a table whose second column is
  // a number where the manager keeps text.
  {
    // This environment lives only in the inner block, so the table is closed before
    // giveEnvironment opens the same file exclusively.
    CODE4 env;
    Field4info fields(env);
    fields.add("NAME", 'C', 10, 0);
    fields.add("ODBEG", 'N', 6, 0);
    env.close(env.create(path("OTHER.DBF"), fields, nullptr));
  }
  giveEnvironment("[DATA]\nMILES=" + path("OTHER.DBF") + "\n");
  // Dismisses the message box, which runs while the command below is being handled.
  keys_.push(key::Enter);
  EXPECT_TRUE(command(91));
  EXPECT_EQ(window(ManagerSlot::kMileage), nullptr);
  EXPECT_EQ(screen_.childCount(), 0);
  // giveEnvironment has already opened the table without complaint, so the single snapshot shows
  // that the layout is checked when the manager is chosen, not when the environment opens its
  // tables.
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  const DisplaySnapshot& shown = snapshots_.snapshots[0];
  EXPECT_TRUE(shown.contains("Wrong Table"));
  // The message as it runs on across the rows of its box.
  std::string text;
  for (const std::string& row : shown.rows) {
    // The first and last side characters of the frame bound the text of a row. A row with only one
    // of them has left equal to right and is passed over, as is a row with none.
    const size_t left = row.find('\xBA');
    const size_t right = row.rfind('\xBA');
    if (left != std::string::npos && right > left) text += row.substr(left + 1, right - left - 1);
  }
  EXPECT_NE(text.find(path("OTHER.DBF") +
                      " is not a table of this record manager: its column 2 is ODBEG of type N, "
                      "not CITY of type C"),
            std::string::npos)
      << text;

  // The other managers are not held back by it.
  EXPECT_TRUE(command(93));
  EXPECT_NE(window(ManagerSlot::kAccount), nullptr);
}

TEST_F(AppScreenTest, AboutShowsTheNoticeOfTheProgramFile) {
  giveEnvironment();
  const std::string program = path("quillon");
  // The file starts with some content of its own, so the notice has to be found behind it.
  rewriteFile(program, "image");
  appendAboutNotice(program, "QUILLON 1.2.3\nthe notice");
  screen_.setProgramPath(program);
  keys_.push(key::Enter);
  EXPECT_TRUE(command(25));
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains("About QUILLON"));
  EXPECT_TRUE(snapshots_.snapshots[0].contains("QUILLON 1.2.3"));
}

TEST_F(AppScreenTest, F1WithoutAnEnvironmentReportsTheHelpSystemMissing) {
  // The second round shows that a failed attempt is not remembered: F1 tries again and reports
  // again.
  for (int round = 0; round < 2; ++round) {
    keys_.push(key::Enter);
    KeyBMsg f1(key::F1, nullptr, true);
    EXPECT_TRUE(screen_.handleMessage(f1));
  }
  ASSERT_EQ(snapshots_.snapshots.size(), 2u) << "shown again on each F1";
  for (const DisplaySnapshot& s : snapshots_.snapshots) {
    EXPECT_TRUE(s.contains("Error opening help system"));
    EXPECT_TRUE(s.contains("Open Help"));
    // Without a Cancel button the one Enter queued for each round is enough to leave the box.
    EXPECT_FALSE(s.contains("Cancel"));
  }
  EXPECT_EQ(screen_.helpWindow(), nullptr);

  KeyBMsg other(key::F2, nullptr, true);
  EXPECT_FALSE(screen_.handleMessage(other)) << "other keys go to the Screen";
}

TEST_F(AppScreenTest, ShutDownWritesThePendingRecordAndClosesEverything) {
  makeTestTable("MILES.DBF");
  giveEnvironment("[DATA]\nMILES=" + path("MILES.DBF") + "\n");
  command(91);
  // MILES is the alias, taken from the entry name in DATA, not from the file name.
  Table* t = screen_.environment()->table("MILES");
  ASSERT_NE(t, nullptr);
  // The blank record is appended first; the assignment after it changes only the buffer, so the
  // name reaches the file only if shutDown writes the buffer out.
  ASSERT_EQ(t->appendBlank(), 0);
  t->field("NAME")->assign("Saved");  // in the record buffer only

  // shutDown returns the tables it could not close, so an empty list means that everything was
  // written.
  EXPECT_TRUE(screen_.shutDown().empty());
  EXPECT_EQ(screen_.environment(), nullptr);
  EXPECT_EQ(screen_.managerWindow(ManagerSlot::kMileage), nullptr);
  EXPECT_EQ(screen_.childCount(), 0);
  screen_.shutDown();  // again: nothing left to close

  CODE4 env;  // the tables' exclusive locks are gone
  Table* reopened = env.open(path("MILES.DBF"));
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->recordCount(), 1);
  ASSERT_EQ(reopened->top(), 0);
  // The text comes back at the full field width: five letters and five blanks make ten characters.
  EXPECT_EQ(reopened->field("NAME")->text(), "Saved     ");
}

// A MILES table whose appended record waits for its index page, and the
// engine's errors shown in their window.
class ExitTest : public AppScreenTest {
 protected:
  void SetUp() override {
    setErrorHook(showEngineError);
    makeTestTable("MILES.DBF");
    giveEnvironment("[DATA]\nMILES=" + path("MILES.DBF") + "\n");
    Table* t = screen_.environment()->table("MILES");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->appendStart(), 0);
    t->field("NAME")->assign("Saved");
    ASSERT_EQ(t->append(), 0);
    // This only prepares the plan. Writes fail while a ScopedFileFaults holds it, so the steps
    // above and later commands outside such a scope work normally.
    full_.failWritesAfter(0);
  }
  // Exit while the disk is full: the error windows, then the question; each
  // is answered with `answer` (the error windows take its Enter as Ok).
  void exitOnAFullDisk(std::initializer_list<int16_t> answer) {
    // The faults end when this function returns, which is what lets a later Exit succeed.
    ScopedFileFaults faults(&full_);
    // Several rounds are queued because error windows come before the question and their number is
    // not fixed here. Unused keys stay in keys_, so a caller that sends another command empties
    // the queue first.
    for (int i = 0; i < 4; ++i) {
      for (int16_t k : answer) keys_.push(k);
    }
    EXPECT_TRUE(command(cmd::Exit));
    auto shown = [this](const char* text) {
      return std::any_of(snapshots_.snapshots.begin(), snapshots_.snapshots.end(),
                         [text](const DisplaySnapshot& s) { return s.contains(text); });
    };
    EXPECT_TRUE(shown("CodeBase Error -90")) << "the error says why";
    EXPECT_TRUE(shown("Not all changes to MILES could be written. Exit anyway?"));
    // Kept so that a test can tell whether later steps showed anything more.
    shownBefore_ = snapshots_.snapshots.size();
  }
  size_t shownBefore_ = 0;
  FaultPlan full_;
};

TEST_F(ExitTest, NoKeepsTheProgramRunningAndTheNextExitWritesEverything) {
  exitOnAFullDisk({key::Enter});  // No has the focus
  EXPECT_TRUE(screen_.isRunning());
  EXPECT_NE(screen_.environment(), nullptr);

  // Space again: Exit writes what waited and ends the loop without asking.
  snapshots_.snapshots.clear();
  while (!keys_.empty()) keys_.readKey(false);
  // The faults are no longer installed, so the waiting index page can be written even though full_
  // is still set to fail.
  EXPECT_TRUE(command(cmd::Exit));
  EXPECT_FALSE(screen_.isRunning());
  EXPECT_TRUE(snapshots_.snapshots.empty());
  EXPECT_TRUE(screen_.shutDown().empty());
  // The file is read only after shutDown has closed the table, when its header is final.
  EXPECT_EQ(fileContent(path("MILES.DBF")).at(14), '\0') << "closed cleanly";
}

TEST_F(AppScreenTest, ExitNamesEveryTableNotWrittenAndAsksOnALineOfItsOwn) {
  setErrorHook(showEngineError);
  std::string data = "[DATA]\n";
  // The entries are written in this order, and the question is expected to name the tables in the
  // same order, with a comma and then "and" between them.
  for (const char* name : {"CARD2", "MILES", "CHCKBK"}) {
    makeTestTable(std::string(name) + ".DBF", name);
    data += std::string(name) + "=" + path(std::string(name) + ".DBF") + "\n";
  }
  giveEnvironment(data);
  for (const char* name : {"CARD2", "MILES", "CHCKBK"}) {
    Table* t = screen_.environment()->table(name);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->appendBlank(), 0);
  }
  FaultPlan full;
  full.failWritesAfter(0);
  // Declared after the plan it points to, so it is removed before the plan is destroyed.
  ScopedFileFaults faults(&full);
  // The same key serves both kinds of window: Enter is Ok in an error window and No in the
  // question, so the program is still running afterwards.
  for (int i = 0; i < 10; ++i) keys_.push(key::Enter);
  EXPECT_TRUE(command(cmd::Exit));
  EXPECT_TRUE(screen_.isRunning());
  // The question comes after the error windows, so it is the last snapshot.
  const DisplaySnapshot& question = snapshots_.snapshots.back();
  int row = 0;
  int column = 0;
  ASSERT_TRUE(question.find("Not all changes to CARD2, MILES and CHCKBK could be written.", row,
                            column));
  int questionRow = 0;
  int questionColumn = 0;
  ASSERT_TRUE(question.find("Exit anyway?", questionRow, questionColumn));
  EXPECT_EQ(questionRow, row + 1);
  EXPECT_EQ(questionColumn, column - 1) << "the box's next line starts left of its first";
}

TEST_F(ExitTest, YesEndsTheLoopAndShutDownNamesTheTableNotClosed) {
  exitOnAFullDisk({'y', key::Enter});
  EXPECT_FALSE(screen_.isRunning());
  std::vector<UnclosedTable> unclosed;
  {
    // The faults of exitOnAFullDisk ended with that call. Without installing them again, shutDown
    // would write the table and return an empty list.
    ScopedFileFaults faults(&full_);
    unclosed = screen_.shutDown();
  }
  ASSERT_EQ(unclosed.size(), 1u);
  EXPECT_EQ(unclosed[0].path, path("MILES.DBF"));
  EXPECT_NE(unclosed[0].code, 0);
  // The failure is handed back in the list alone; an error window during closing would have raised
  // the count.
  EXPECT_EQ(snapshots_.snapshots.size(), shownBefore_) << "nothing shown while closing";
}

}  // namespace
}  // namespace quillon
