// The dialogs on a real terminal: a Yes/No message box answered with Esc,
// with the focus letters and with the Alt hot key; an input box that
// refuses a blank answer; a dialog whose date field refuses what its
// template does not accept. The demo program appends each result to a file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"

namespace quillon::e2e {
namespace {

namespace fs = std::filesystem;

// A button's label as captureWithColors shows it: light cyan when focused,
// cyan otherwise, the hot-key letter white.
std::string button(const std::string& before, char hotkey, const std::string& after, bool focused) {
  const std::string color = focused ? "\x1b[96m" : "\x1b[36m";
  return color + "[" + before + "\x1b[97m" + hotkey + color + after + "]";
}

class DialogsE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quillon-dlg-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(tmux_.start({E2E_DIALOG_DEMO, results()}));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string results() const { return (dir_ / "results.txt").string(); }
  std::vector<std::string> resultLines() const {
    std::ifstream in(results());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Waits until the coloured screen holds text.
  testing::AssertionResult waitForColors(const std::string& text) {
    for (int i = 0; i < 250; ++i) {
      if (tmux_.captureWithColors().find(text) != std::string::npos) return testing::AssertionSuccess();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return testing::AssertionFailure() << testing::PrintToString(text) << " not shown:\n" << tmux_.capture();
  }
  // Gives the program time to act on a key that must change nothing.
  static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

  fs::path dir_;
  TmuxSession tmux_;
};

TEST_F(DialogsE2eTest, MessageBoxInputBoxAndDateField) {
  // First box: Esc answers 3.
  ASSERT_TRUE(tmux_.waitForText("Delete selected record?"));
  EXPECT_TRUE(tmux_.waitForText("═Delete Record═"));
  tmux_.sendKeys({"Esc"});
  ASSERT_TRUE(tmux_.waitForText("box1 3"));

  // Second box: No has the focus first; Tab moves it to Yes, n brings it
  // back without closing the box, Enter presses No.
  ASSERT_TRUE(tmux_.waitForText("[ Yes  ]  [  No  ]"));
  EXPECT_TRUE(waitForColors(button("  ", 'N', "o  ", true)));
  tmux_.sendKeys({"Tab"});
  ASSERT_TRUE(waitForColors(button(" ", 'Y', "es  ", true)));
  tmux_.type("n");
  settle();
  const std::string colors = tmux_.captureWithColors();
  EXPECT_NE(colors.find(button("  ", 'N', "o  ", true)), std::string::npos);
  EXPECT_NE(colors.find(button(" ", 'Y', "es  ", false)), std::string::npos);
  EXPECT_TRUE(tmux_.waitForText("Delete selected record?"));
  EXPECT_EQ(resultLines().size(), 1u) << "n must not close the box";
  tmux_.sendKeys({"Enter"});
  ASSERT_TRUE(tmux_.waitForText("box2 2"));

  // Third box: Alt-N presses No at once.
  ASSERT_TRUE(tmux_.waitForText("[  No  ]"));
  tmux_.sendKeys({"Alt-N"});
  ASSERT_TRUE(tmux_.waitForText("box3 2"));

  // The input box: Enter moves from the empty line to Ok, whose Enter is
  // refused; the box stays with the focus back on the line.
  ASSERT_TRUE(tmux_.waitForText("═Card File Name═"));
  tmux_.sendKeys({"Enter"});
  tmux_.sendKeys({"Enter"});
  settle();
  EXPECT_TRUE(tmux_.waitForText("═Card File Name═"));
  EXPECT_EQ(resultLines().size(), 3u) << "a blank answer must not be accepted";
  tmux_.type("Ann");
  ASSERT_TRUE(tmux_.waitForText("║ Ann "));
  tmux_.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux_.waitForText("input 0 Ann"));

  // The date dialog: 3 cannot start a date; the slashes are skipped.
  ASSERT_TRUE(tmux_.waitForText("Date:     /  /"));
  tmux_.type("3");
  settle();
  EXPECT_TRUE(tmux_.waitForText("Date:     /  /"));
  tmux_.type("1996");
  ASSERT_TRUE(tmux_.waitForText("Date: 1996/  /"));
  tmux_.type("0304");
  ASSERT_TRUE(tmux_.waitForText("Date: 1996/03/04"));
  tmux_.sendKeys({"Alt-O"});

  // The program ends after the last dialog.
  EXPECT_EQ(tmux_.waitForExit(), 0);
  EXPECT_EQ(resultLines(), (std::vector<std::string>{"box1 3", "box2 2", "box3 2", "input 0 Ann",
                                                     "date 0 19960304", "end"}));
}

}  // namespace
}  // namespace quillon::e2e
