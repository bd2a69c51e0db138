// The window system on a real terminal: framed, titled windows on the
// Screen, the focus moved with F7 and F8, typing into the focused window.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace quillon::e2e {
namespace {

std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  rows.resize(25);
  return rows;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Which of the three windows has the double frame: the top rows of Cards
// and Accounts (row 1) and Mileage (row 10).
std::string focusedWindow(TmuxSession& tmux) {
  std::vector<std::string> rows = rowsOf(tmux.capture());
  std::string focused;
  if (startsWith(rows[1], "╔") && rows[1].find("Cards") != std::string::npos) focused += "Cards";
  if (rows[1].find("═Accounts═") != std::string::npos) focused += "Accounts";
  if (startsWith(rows[10], "╔") && rows[10].find("Mileage") != std::string::npos) focused += "Mileage";
  return focused;
}

class WindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmux_.start({E2E_WINDOWS}));
    ASSERT_TRUE(tmux_.waitForText("Mileage"));
  }
  TmuxSession tmux_;
};

TEST_F(WindowsTest, FramedTitledWindowsWithTheLastCreatedFocused) {
  std::vector<std::string> rows = rowsOf(tmux_.capture());
  EXPECT_TRUE(startsWith(rows[1], "┌────────────────Cards─────────────────┐┌───────────────Accounts"))
      << rows[1];
  EXPECT_TRUE(startsWith(rows[2], "│ ")) << rows[2];
  EXPECT_TRUE(startsWith(rows[9], "└────")) << rows[9];
  EXPECT_TRUE(startsWith(rows[10], "╔═══")) << rows[10];
  EXPECT_NE(rows[10].find("═Mileage═"), std::string::npos) << rows[10];
  EXPECT_TRUE(startsWith(rows[24], "╚═══")) << rows[24];
  EXPECT_EQ(focusedWindow(tmux_), "Mileage");

  // Titles light blue whatever the frame; the focused frame yellow, the others grey.
  std::string colours = tmux_.captureWithColors();
  EXPECT_NE(colours.find("\x1b[94mCards"), std::string::npos) << testing::PrintToString(colours);
  EXPECT_NE(colours.find("\x1b[94mMileage"), std::string::npos);
  EXPECT_NE(colours.find("\x1b[93m╔"), std::string::npos);
  EXPECT_NE(colours.find("\x1b[37m┌"), std::string::npos);
}

TEST_F(WindowsTest, FocusMovesWithF7AndF8AndTypingFollowsIt) {
  tmux_.type("hello");
  ASSERT_TRUE(tmux_.waitForText("║hello"));
  tmux_.sendKeys({"F8"});
  ASSERT_TRUE(tmux_.waitForText("╔════════════════Cards"));
  EXPECT_EQ(focusedWindow(tmux_), "Cards");
  EXPECT_TRUE(tmux_.waitForText("│hello"));  // Mileage lost the focus, kept its text
  tmux_.type("world");
  ASSERT_TRUE(tmux_.waitForText("║world"));
  EXPECT_TRUE(startsWith(rowsOf(tmux_.capture())[2], "║world")) << tmux_.capture();

  tmux_.sendKeys({"F7"});
  ASSERT_TRUE(tmux_.waitForText("╔═══════════════════════════════════Mileage"));
  EXPECT_EQ(focusedWindow(tmux_), "Mileage");
  tmux_.sendKeys({"F7"});
  ASSERT_TRUE(tmux_.waitForText("═Accounts═"));
  EXPECT_EQ(focusedWindow(tmux_), "Accounts");
  tmux_.sendKeys({"F8", "F8", "F8"});  // round the ring back to Accounts
  tmux_.type("ring");
  ASSERT_TRUE(tmux_.waitForText("║ring"));
  EXPECT_EQ(focusedWindow(tmux_), "Accounts");
  EXPECT_NE(rowsOf(tmux_.capture())[2].find("│║ring"), std::string::npos) << tmux_.capture();
}

TEST_F(WindowsTest, AltXEndsTheMessageLoop) {
  tmux_.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux_.waitForExit(), 0);
}

}  // namespace
}  // namespace quillon::e2e
