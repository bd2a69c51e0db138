/*
 * Checks which writes a flush sends to a headless display, using the display's write log. Most
 * tests flush a full 25 x 80 screen to fill the shadow copy, clear the log, and flush again so
 * that only the differences are logged. Logged rows and columns are 1-based, while charAt(),
 * attributeAt() and the block positions are 0-based. The shadow outlives a single flush, so a test
 * that needs a fresh start within its run calls resetShadowCopy().
 */
#include "tui/display_flush.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/headless_test.h"

namespace quillon {
namespace {

using FlushTest = HeadlessTest;

std::vector<Cell> filled(int rows, int columns, uint8_t character, uint8_t attribute) {
  return std::vector<Cell>(static_cast<size_t>(rows * columns), makeCell(character, attribute));
}

TEST_F(FlushTest, FirstFlushWritesEverythingButTheBottomRightCell) {
  std::vector<Cell> screen = filled(25, 80, 'x', 7);
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  ASSERT_EQ(display_.writes().size(), 25u);  // one run per row
  for (int r = 0; r < 25; ++r) {
    const auto& w = display_.writes()[static_cast<size_t>(r)];
    EXPECT_EQ(w.row, r + 1);
    EXPECT_EQ(w.column, 1);
    EXPECT_EQ(w.attribute, 7);
    // The last row is one character short, 79 instead of 80, because its run would end in the
    // corner.
    EXPECT_EQ(w.text, std::string(r == 24 ? 79 : 80, 'x'));
  }
  EXPECT_EQ(display_.charAt(24, 78), 'x');
  EXPECT_EQ(display_.charAt(24, 79), ' ');  // never written

  display_.clearLog();
  // The corner still differs from the shadow, which never received it; its run of one cell becomes
  // empty and is dropped.
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  EXPECT_TRUE(display_.writes().empty());  // unchanged: nothing, not even the corner
}

TEST_F(FlushTest, OnlyChangedCellsAreWrittenInRunsPerAttribute) {
  struct Change {
    int row, column;
    Cell cell;
  };
  struct Expected {
    // One more than the 0-based change: row 3, column 5 is expected as 4, 6.
    int row, column;  // 1-based
    uint8_t attribute;
    std::string text;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<Expected> writes;
  };
  const Case cases[] = {
      {"one cell", {{3, 5, makeCell('A', 7)}}, {{4, 6, 7, "A"}}},
      {"a run of neighbours", {{0, 0, makeCell('a', 7)}, {0, 1, makeCell('b', 7)}, {0, 2, makeCell('c', 7)}},
       {{1, 1, 7, "abc"}}},
      {"two attributes make two runs",
       {{2, 10, makeCell('a', 7)}, {2, 11, makeCell('b', 7)}, {2, 12, makeCell('c', 9)}},
       {{3, 11, 7, "ab"}, {3, 13, 9, "c"}}},
      {"an attribute change alone is a change", {{1, 1, makeCell(' ', 0x0E)}}, {{2, 2, 0x0E, " "}}},
      {"unchanged cells split runs", {{5, 0, makeCell('a', 7)}, {5, 2, makeCell('b', 7)}},
       {{6, 1, 7, "a"}, {6, 3, 7, "b"}}},
      {"runs stay in their row", {{0, 79, makeCell('a', 7)}, {1, 0, makeCell('b', 7)}},
       {{1, 80, 7, "a"}, {2, 1, 7, "b"}}},
      {"the bottom-right cell is left out of its run",
       {{24, 77, makeCell('a', 7)}, {24, 78, makeCell('b', 7)}, {24, 79, makeCell('c', 7)}},
       {{25, 78, 7, "ab"}}},
      {"a bottom-right change alone writes nothing", {{24, 79, makeCell('c', 7)}}, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Each case starts from a blank screen that the display already shows, so the second flush
    // logs just the listed changes.
    resetShadowCopy();
    std::vector<Cell> screen = filled(25, 80, ' ', 7);
    flushToDisplay(screen.data(), 25, 80, 0, 0);
    display_.clearLog();
    // Cells lie row by row, 80 to a row: row 2, column 10 is index 170.
    for (const Change& c : t.changes) screen[static_cast<size_t>(c.row * 80 + c.column)] = c.cell;
    flushToDisplay(screen.data(), 25, 80, 0, 0);
    // An assertion, because the loop below indexes both lists by the same count.
    ASSERT_EQ(display_.writes().size(), t.writes.size());
    for (size_t i = 0; i < t.writes.size(); ++i) {
      const auto& got = display_.writes()[i];
      EXPECT_EQ(got.row, t.writes[i].row) << i;
      EXPECT_EQ(got.column, t.writes[i].column) << i;
      EXPECT_EQ(got.attribute, t.writes[i].attribute) << i;
      EXPECT_EQ(got.text, t.writes[i].text) << i;
    }
  }
}

TEST_F(FlushTest, RestoresTheDisplayPosition) {
  // Any place the flush itself would not end on will do; the last run starts at row 25, column 1.
  display_.setPosition(7, 33);
  std::vector<Cell> screen = filled(25, 80, 'x', 7);
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  int row = 0, column = 0;
  display_.position(row, column);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(column, 33);
}

TEST_F(FlushTest, BlockAtAPositionIsComparedWithTheScreenThere) {
  std::vector<Cell> screen = filled(25, 80, ' ', 7);
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  display_.clearLog();

  std::vector<Cell> box = filled(2, 3, ' ', 7);
  box[4] = makeCell('q', 0x0B);  // row 1, column 1 of the block
  // Block cell (1, 1) lands on screen cell (11, 21), logged as 12, 22. The other five cells equal
  // what the screen shows there and are not written.
  flushToDisplay(box.data(), 2, 3, 10, 20);
  ASSERT_EQ(display_.writes().size(), 1u);
  EXPECT_EQ(display_.writes()[0].row, 12);
  EXPECT_EQ(display_.writes()[0].column, 22);
  EXPECT_EQ(display_.charAt(11, 21), 'q');
  EXPECT_EQ(display_.attributeAt(11, 21), 0x0B);

  // The screen's own cell there now differs from what the display shows.
  display_.clearLog();
  // The shadow now holds the 'q', so the unchanged screen buffer differs from it in that one cell
  // and puts the blank back.
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  ASSERT_EQ(display_.writes().size(), 1u);
  EXPECT_EQ(display_.writes()[0].text, " ");
}

TEST_F(FlushTest, PartsOutsideTheScreenAreNotWritten) {
  std::vector<Cell> box = filled(4, 6, 'z', 7);
  // Block rows 0 and 1 fall on screen rows 23 and 24, and columns 0 to 2 on 77 to 79; the rest is
  // cut off.
  flushToDisplay(box.data(), 4, 6, 23, 77);  // runs over the bottom and right
  ASSERT_EQ(display_.writes().size(), 2u);
  EXPECT_EQ(display_.writes()[0].text, "zzz");  // row 24 (1-based), columns 78-80
  EXPECT_EQ(display_.writes()[1].text, "zz");   // last row: bottom-right left out
  display_.clearLog();
  // Here block rows 2 and 3 and columns 3 to 5 remain, landing on screen rows 0 and 1 and columns
  // 0 to 2.
  flushToDisplay(box.data(), 4, 6, -2, -3);  // over the top and left
  ASSERT_EQ(display_.writes().size(), 2u);
  EXPECT_EQ(display_.writes()[0].row, 1);
  EXPECT_EQ(display_.writes()[0].column, 1);
  EXPECT_EQ(display_.writes()[0].text, "zzz");
}

TEST_F(FlushTest, ZeroWordsAreNotWrittenByTheFirstFlush) {
  std::vector<Cell> screen(25 * 80, 0);
  // Index 81 is 80 + 1, so row 1, column 1, logged as 2, 2. The other cells equal the zero words
  // of a new shadow.
  screen[81] = makeCell('k', 7);
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  ASSERT_EQ(display_.writes().size(), 1u);
  EXPECT_EQ(display_.writes()[0].row, 2);
  EXPECT_EQ(display_.writes()[0].column, 2);
}

TEST_F(FlushTest, ResetShadowWritesEverythingAgain) {
  std::vector<Cell> screen = filled(25, 80, 'x', 7);
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  resetShadowCopy();
  display_.clearLog();
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  EXPECT_EQ(display_.writes().size(), 25u);
}

TEST_F(FlushTest, ANewDisplayGetsAFreshShadow) {
  std::vector<Cell> screen = filled(25, 80, 'x', 7);
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  // The same 80-column block is clipped to 40 columns, but its rows are still 80 cells apart. The
  // new display has its own corner, so row 10 gets 39 characters.
  HeadlessDisplay small(10, 40);
  ScopedDisplay guard(&small);
  flushToDisplay(screen.data(), 25, 80, 0, 0);
  ASSERT_EQ(small.writes().size(), 10u);
  EXPECT_EQ(small.writes()[0].text, std::string(40, 'x'));
  EXPECT_EQ(small.writes()[9].text, std::string(39, 'x'));
}

TEST(FlushWithoutDisplay, DoesNothing) {
  // Drops the copy left by earlier tests, so this one does not depend on their order.
  resetShadowCopy();
  ScopedDisplay none(nullptr);
  const Cell c = makeCell('a', 7);
  flushToDisplay(&c, 1, 1, 0, 0);  // must not crash
  SUCCEED();
}

}  // namespace
}  // namespace quillon
