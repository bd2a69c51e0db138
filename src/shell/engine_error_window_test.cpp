/*
 * Checks the window's geometry as plain numbers and then the window as drawn on a 25 x 80 screen.
 * Most window tests call showEngineError directly with a code they set themselves; the last one
 * lets a failing open reach it through the hook.
 */
#include "shell/engine_error_window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "shell/shell_test_support.h"
#include "tui/screen.h"
#include "xbase/code4.h"

namespace quillon {
namespace {

TEST(EngineErrorLayout, Geometry) {
  const std::string hundred(100, 'x');
  const std::string forty(40, 'y');
  // In the row cut to 68, 68 + 2 gives 70 columns and (80 - 70) / 2 = 5 for left. In the row with
  // three lines, the 40 characters of the middle one give 42 columns, and 6 rows put the top at
  // (25 - 6) / 2 = 9. A null description drops those after it, so "lost" never appears.
  struct Case {
    const char* name;
    const char *d1, *d2, *d3;
    int rows, columns, top, left;
    std::vector<std::string> lines;
  } cases[] = {
      {"no lines", nullptr, nullptr, nullptr, 3, 30, 11, 25, {}},
      {"short line", "File", nullptr, nullptr, 4, 30, 10, 25, {"File"}},
      {"cut to 68", hundred.c_str(), nullptr, nullptr, 4, 70, 10, 5, {std::string(68, 'x')}},
      {"widest line counts", "a", forty.c_str(), "b", 6, 42, 9, 19, {"a", forty, "b"}},
      {"second without first", nullptr, "lost", "lost", 3, 30, 11, 25, {}},
      {"third without second", "one", nullptr, "lost", 4, 30, 10, 25, {"one"}},
  };
  for (const Case& c : cases) {
    const EngineErrorLayout l = engineErrorLayout(25, 80, c.d1, c.d2, c.d3);
    EXPECT_EQ(l.rows, c.rows) << c.name;
    EXPECT_EQ(l.columns, c.columns) << c.name;
    EXPECT_EQ(l.top, c.top) << c.name;
    EXPECT_EQ(l.left, c.left) << c.name;
    EXPECT_EQ(l.lines, c.lines) << c.name;
  }
  // Odd sizes round toward zero: 43 rows x 132 columns.
  const EngineErrorLayout wide = engineErrorLayout(43, 132, "x", nullptr, nullptr);
  // 39 / 2 gives 19, which leaves the spare row below the window.
  EXPECT_EQ(wide.top, (43 - 4) / 2);
  EXPECT_EQ(wide.left, (132 - 30) / 2);
}

class EngineErrorWindowTest : public testing::ShellTest {
 protected:
  EngineErrorWindowTest() { setRunningScreen(&screen_); }
  Screen screen_;
  CODE4 env_;
};

TEST_F(EngineErrorWindowTest, ShowsTheErrorOnceAndClearsTheCode) {
  // A direct call bypasses the engine, so the code has to be set by hand for the reset to be
  // visible.
  env_.setErrorCode(-60);
  keys_.push(key::Enter);
  showEngineError(&env_, -60, "Opening file", "/data/CARDS.DBF", nullptr);

  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  const DisplaySnapshot& s = snapshots_.snapshots.front();
  // 5 rows x 30 columns, centred: rows 10..14, columns 25..54.
  EXPECT_EQ(s.rows[10][25], '\xC9');
  EXPECT_EQ(s.rows[14][54], '\xBC');
  EXPECT_NE(s.rows[10].find("CodeBase Error -60"), std::string::npos);
  // Twelve characters in 30 columns start at offset 9, which is screen column 34.
  EXPECT_EQ(s.rows[11].substr(25 + (30 - 12) / 2, 12), "Opening file");
  // Fifteen characters leave an odd remainder: 15 / 2 gives offset 7, so the spare column is on
  // the right.
  EXPECT_EQ(s.rows[12].substr(25 + (30 - 15) / 2, 15), "/data/CARDS.DBF");
  // The button is 8 wide, so its offset is (30 - 8) / 2 = 11; its row is 10 + 5 - 2 = 13, just
  // above the frame.
  EXPECT_EQ(s.rows[13].substr(25 + 11, 8), "[  Ok  ]");
  // The window took exactly the one Enter that was queued.
  EXPECT_TRUE(keys_.empty());
  EXPECT_EQ(env_.errorCode(), 0);
}

TEST_F(EngineErrorWindowTest, DisplayOffShowsNothingButClearsTheCode) {
  env_.setErrorDisplayOff(true);
  env_.setErrorCode(-20);
  showEngineError(&env_, -20, "Creating file", nullptr, nullptr);
  EXPECT_TRUE(snapshots_.snapshots.empty());
  EXPECT_EQ(env_.errorCode(), 0);
}

// With a null environment there is no display setting to ask and no code to reset, so the window
// is shown regardless.
TEST_F(EngineErrorWindowTest, FatalPathWithoutEnvironmentIsShown) {
  showEngineError(nullptr, -920, "Out of memory", nullptr, nullptr);
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots.front().contains("CodeBase Error -920"));
}

TEST_F(EngineErrorWindowTest, EngineErrorsReachTheWindowThroughTheHook) {
  setErrorHook(showEngineError);
  // The caller still gets null from the failed open; the cleared code only lets later engine calls
  // go on.
  EXPECT_EQ(env_.open(path("NOFILE.DBF")), nullptr);
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots.front().contains("CodeBase Error"));
  EXPECT_EQ(env_.errorCode(), 0);
}

}  // namespace
}  // namespace quillon
