/*
 * Exercises a character-cell window on a headless display. Each test builds small windows, drives
 * them with text, frame, scroll or cell calls, and compares the resulting rows, cursor and dirty
 * flag with literal values. Coordinates are window-relative and count the border, so the usable
 * area of a framed window starts at 1, 1. Table-driven tests build a new window for each case,
 * except the moveTo one, which first puts the cursor back on a known cell. Windows without a
 * buffer get a test of their own, because every drawing call must cope with them.
 */
#include "tui/win0.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/headless_test.h"

namespace quillon {
namespace {

using Win0Test = HeadlessTest;

// A canvas whose dirty flag a test can clear, as a container's paint does.
class Canvas : public WIN0 {
 public:
  using WIN0::WIN0;
  // A default-built WIN0 is already dirty, so a test that wants to know whether a call sets the
  // flag has to clear it first.
  void paintClean() { dirty_ = false; }
};

// The size includes the border when framed is set. The start position goes to moveTo after
// framing, so a framed case has to start inside the border.
struct PutStringCase {
  const char* name;
  int16_t rows, columns;
  bool framed, autoScroll;
  int16_t startRow, startColumn;
  std::string text;
  // Border bytes stand in literals of their own, as in "\xB3" "abcd", because a hex escape would
  // otherwise swallow the hex digits a to d that follow it.
  std::vector<std::string> expected;  // the window's rows afterwards
  int16_t cursorRow, cursorColumn;
};

TEST_F(Win0Test, PutStringWrapsFeedsAndScrolls) {
  // In the full-row case with a line feed, the first pass stores "abcde" and finds the feed right
  // behind it, so newLine runs once, not twice, and f lands on row 1. On the last row "abcd" fills
  // all four columns; without auto-scroll newLine only goes back to column 0, so ef overwrites ab
  // and leaves "efcd". With auto-scroll "abcd" moves up first.
  const PutStringCase cases[] = {
      {"line feed", 3, 5, false, false, 0, 0, "ab\nc", {"ab   ", "c    ", "     "}, 1, 1},
      {"wraps past the last column", 3, 5, false, false, 0, 0, "abcdefg",
       {"abcde", "fg   ", "     "}, 1, 2},
      {"a full row moves to the next", 3, 5, false, false, 0, 0, "abcde",
       {"abcde", "     ", "     "}, 1, 0},
      {"a full row then a line feed is one new line", 3, 5, false, false, 0, 0, "abcde\nf",
       {"abcde", "f    ", "     "}, 1, 1},
      {"last row without auto-scroll overwrites it", 2, 4, false, false, 1, 0, "abcdef",
       {"    ", "efcd"}, 1, 2},
      {"last row with auto-scroll scrolls", 2, 4, false, true, 1, 0, "abcdef",
       {"abcd", "ef  "}, 1, 2},
      {"framed text stays inside the border", 4, 6, true, false, 1, 1, "abcdef",
       {"\xDA\xC4\xC4\xC4\xC4\xBF", "\xB3" "abcd\xB3", "\xB3" "ef  \xB3", "\xC0\xC4\xC4\xC4\xC4\xD9"},
       2, 3},
      {"tabs are stored unexpanded", 1, 5, false, false, 0, 0, "a\tb", {"a\tb  "}, 0, 3},
      {"leading line feed", 2, 3, false, false, 0, 1, "\nxy", {"   ", "xy "}, 1, 2},
  };
  for (const PutStringCase& t : cases) {
    SCOPED_TRACE(t.name);
    WIN0 w(t.rows, t.columns, 0, 0);
    // The frame comes before moveTo, since it shrinks the area moveTo accepts and pulls in a
    // cursor standing on the border.
    if (t.framed) w.drawFrame(box::SingleH, box::SingleV);
    w.setAutoScroll(t.autoScroll);
    // A refused start would leave the cursor elsewhere and make every check after it meaningless,
    // so the test stops here.
    ASSERT_EQ(w.moveTo(t.startRow, t.startColumn), 0);
    w.putString(t.text);
    for (int16_t r = 0; r < t.rows; ++r) EXPECT_EQ(rowOf(w, r), t.expected[static_cast<size_t>(r)]) << "row " << r;
    EXPECT_EQ(w.cursorRow(), t.cursorRow);
    EXPECT_EQ(w.cursorColumn(), t.cursorColumn);
    EXPECT_TRUE(w.isDirty());
  }
}

// The attribute is stored with each cell as it is written. The third cell is not written and keeps
// 0x07, although the window's attribute has changed.
TEST_F(Win0Test, PutStringUsesCurrentAttribute) {
  WIN0 w(1, 4, 0, 0);
  w.setAttribute(0x0E);
  w.putString("ab");
  EXPECT_EQ(w.cellAt(0, 0), makeCell('a', 0x0E));
  EXPECT_EQ(w.cellAt(0, 1), makeCell('b', 0x0E));
  EXPECT_EQ(w.cellAt(0, 2), makeCell(' ', 0x07));
}

// A tab given to putChar becomes one blank, whereas putString stores the tab byte itself. With
// three columns, a, the blank and b fill row 0, and the refused step to column 3 sends the cursor
// to 1, 0.
TEST_F(Win0Test, PutCharTabFeedAndWrap) {
  WIN0 w(2, 3, 0, 0);
  w.putChar('a');
  w.putChar('\t');
  EXPECT_EQ(rowOf(w, 0), "a  ");
  EXPECT_EQ(w.cursorColumn(), 2);  // exactly one blank
  w.putChar('b');                  // last column: the cursor wraps
  EXPECT_EQ(rowOf(w, 0), "a b");
  EXPECT_EQ(w.cursorRow(), 1);
  EXPECT_EQ(w.cursorColumn(), 0);
  w.putChar('c');
  w.putChar('\n');  // on the last row without auto-scroll: back to its start
  EXPECT_EQ(w.cursorRow(), 1);
  EXPECT_EQ(w.cursorColumn(), 0);
  EXPECT_EQ(w.insertChar('d'), 0);  // plain canvas: insert overwrites
  EXPECT_EQ(rowOf(w, 1), "d  ");
  EXPECT_EQ(w.deleteChar(), -1);
}

// Display positions count from 1, window positions from 0. After one character the cursor is at 0,
// 1 in a window at 4, 7, so the display cursor belongs at row 5, column 9.
TEST_F(Win0Test, PutCharPlacesTheDisplayCursor) {
  WIN0 w(3, 10, 4, 7);
  w.putChar('x');
  int row = 0, column = 0;
  display_.position(row, column);
  EXPECT_EQ(row, 4 + 0 + 1);
  EXPECT_EQ(column, 7 + 1 + 1);
}

// With three rows, a count of 2 keeps one row: row 2 moves to row 0 and two rows are blanked. A
// count of 3 or more keeps none, so 200 must not read past the buffer.
TEST_F(Win0Test, ScrollUp) {
  struct Case {
    const char* name;
    int16_t count;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"one row", 1, {"1111", "2222", "    "}},
      {"two rows", 2, {"2222", "    ", "    "}},
      {"all rows", 3, {"    ", "    ", "    "}},
      {"beyond the height blanks only the buffer", 200, {"    ", "    ", "    "}},
      {"zero does nothing", 0, {"0000", "1111", "2222"}},
      {"negative does nothing", -3, {"0000", "1111", "2222"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    WIN0 w(3, 4, 0, 0);
    // Each row is filled with its own number, so a row that has moved still shows where it came
    // from.
    for (int16_t r = 0; r < 3; ++r) w.writeAt(r, 0, std::string(4, static_cast<char>('0' + r)), 7);
    w.scrollUp(t.count);
    for (int16_t r = 0; r < 3; ++r) EXPECT_EQ(rowOf(w, r), t.expected[static_cast<size_t>(r)]) << "row " << r;
  }
}

// A 4 by 4 frame leaves two usable rows of two columns. A count of 1 moves "cd" up one row; 9
// exceeds the usable height, so both inner rows go blank while the border stays.
TEST_F(Win0Test, ScrollUpInAFramedWindowKeepsTheBorder) {
  for (int16_t count : {1, 9}) {
    SCOPED_TRACE(count);
    WIN0 w(4, 4, 0, 0);
    w.drawFrame(box::SingleH, box::SingleV);
    w.writeAt(1, 1, "ab", 7);
    w.writeAt(2, 1, "cd", 7);
    w.scrollUp(count);
    EXPECT_EQ(rowOf(w, 0), "\xDA\xC4\xC4\xBF");
    EXPECT_EQ(rowOf(w, 1), count == 1 ? "\xB3" "cd\xB3" : "\xB3  \xB3");
    EXPECT_EQ(rowOf(w, 2), "\xB3  \xB3");
    EXPECT_EQ(rowOf(w, 3), "\xC0\xC4\xC4\xD9");
  }
}

// Scrolling leaves the cursor alone. newLine depends on this: it sets the column itself and
// expects to remain on the last row.
TEST_F(Win0Test, ScrollUpBlanksInCurrentAttributeAndKeepsCursor) {
  WIN0 w(2, 2, 0, 0);
  w.moveTo(1, 1);
  w.setAttribute(0x0E);
  w.scrollUp(1);
  EXPECT_EQ(w.cellAt(1, 0), makeCell(' ', 0x0E));
  EXPECT_EQ(w.cursorRow(), 1);
  EXPECT_EQ(w.cursorColumn(), 1);
}

// The corner glyph depends on the pair of edge glyphs, so each mix of single and double lines has
// its own four corners. A pair that is not recognised still draws the edges and counts as a frame.
TEST_F(Win0Test, DrawFrameCorners) {
  struct Case {
    uint8_t h, v;
    uint8_t tl, tr, bl, br;
  };
  const Case cases[] = {
      {0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9},
      {0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD},
      {0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE},
      {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC},
      {0xC4, 0xCD, ' ', ' ', ' ', ' '},  // unknown pair: corners untouched
  };
  for (const Case& t : cases) {
    // Without the casts the stream would print the uint8_t values as characters instead of hex
    // numbers.
    SCOPED_TRACE(testing::Message() << std::hex << int(t.h) << "/" << int(t.v));
    WIN0 w(3, 4, 0, 0);
    w.setAttribute(0x0B);
    EXPECT_EQ(w.drawFrame(t.h, t.v), 0);
    EXPECT_TRUE(w.isFramed());
    EXPECT_EQ(cellCharacter(w.cellAt(0, 0)), t.tl);
    EXPECT_EQ(cellCharacter(w.cellAt(0, 3)), t.tr);
    EXPECT_EQ(cellCharacter(w.cellAt(2, 0)), t.bl);
    EXPECT_EQ(cellCharacter(w.cellAt(2, 3)), t.br);
    EXPECT_EQ(w.cellAt(0, 1), makeCell(t.h, 0x0B));
    EXPECT_EQ(w.cellAt(2, 2), makeCell(t.h, 0x0B));
    EXPECT_EQ(w.cellAt(1, 0), makeCell(t.v, 0x0B));
    EXPECT_EQ(w.cellAt(1, 3), makeCell(t.v, 0x0B));
    EXPECT_EQ(w.cellAt(1, 1), makeCell(' ', 0x07));  // inside untouched
  }
}

// With fewer than three rows or columns a border would leave no cell inside. drawFrame still
// returns 0 then, so a caller has to ask isFramed to learn whether a border exists; the usable
// area remains the whole window.
TEST_F(Win0Test, DrawFrameNeedsThreeByThree) {
  for (auto [rows, columns] : {std::pair<int16_t, int16_t>{2, 10}, {10, 2}}) {
    WIN0 w(rows, columns, 0, 0);
    EXPECT_EQ(w.drawFrame(box::SingleH, box::SingleV), 0);
    EXPECT_FALSE(w.isFramed());
    EXPECT_EQ(cellCharacter(w.cellAt(0, 0)), ' ');
    EXPECT_EQ(w.usableWidth(), columns);
    EXPECT_EQ(w.usableHeight(), rows);
  }
}

// Framing a 4 by 6 window leaves rows 1 to 2 and columns 1 to 4. A cursor on the border goes to
// the nearest usable cell: 0, 0 becomes 1, 1, and 3, 5 becomes 2, 4.
TEST_F(Win0Test, DrawFramePullsTheCursorInside) {
  WIN0 a(4, 6, 0, 0);  // cursor at (0, 0)
  a.drawFrame(box::DoubleH, box::DoubleV);
  EXPECT_EQ(a.cursorRow(), 1);
  EXPECT_EQ(a.cursorColumn(), 1);
  // The corner was a valid position before the frame and is refused now, with the cursor left
  // where it was.
  EXPECT_EQ(a.moveTo(0, 0), -1);
  EXPECT_EQ(a.cursorRow(), 1);
  EXPECT_EQ(a.cursorColumn(), 1);

  WIN0 b(4, 6, 0, 0);
  b.moveTo(3, 5);  // last row and column index
  b.drawFrame(box::DoubleH, box::DoubleV);
  EXPECT_EQ(b.cursorRow(), 2);
  EXPECT_EQ(b.cursorColumn(), 4);
  EXPECT_EQ(b.firstRow(), 1);
  EXPECT_EQ(b.lastRow(), 2);
  EXPECT_EQ(b.firstColumn(), 1);
  EXPECT_EQ(b.lastColumn(), 4);
  EXPECT_EQ(b.usableWidth(), 4);
  EXPECT_EQ(b.usableHeight(), 2);
}

// In an unframed 3 by 5 window the last valid position is 2, 4. Row 3 and column 5 are each one
// step too far.
TEST_F(Win0Test, MoveToStaysInTheUsableArea) {
  WIN0 w(3, 5, 0, 0);
  const struct {
    int16_t row, column, result;
  } cases[] = {{0, 0, 0}, {2, 4, 0}, {3, 0, -1}, {0, 5, -1}, {-1, 0, -1}, {0, -1, -1}};
  for (const auto& t : cases) {
    // Starting from 1, 1, which is none of the targets, makes a refused move visible as an
    // unchanged cursor.
    w.moveTo(1, 1);
    EXPECT_EQ(w.moveTo(t.row, t.column), t.result) << t.row << "," << t.column;
    EXPECT_EQ(w.cursorRow(), t.result == 0 ? t.row : 1);
    EXPECT_EQ(w.cursorColumn(), t.result == 0 ? t.column : 1);
  }
}

TEST_F(Win0Test, ClearAndClearToEndOfLine) {
  Canvas w(3, 5, 0, 0);
  for (int16_t r = 0; r < 3; ++r) w.writeAt(r, 0, "xxxxx", 7);
  w.drawFrame(box::SingleH, box::SingleV);
  w.writeAt(1, 1, "abc", 7);
  w.setAttribute(0x0E);
  w.moveTo(1, 2);
  w.paintClean();
  // From column 2 this blanks columns 2 and 3 and stops before the border in column 4.
  w.clearToEndOfLine();
  EXPECT_EQ(rowOf(w, 1), "\xB3" "a  \xB3");
  EXPECT_EQ(w.cellAt(1, 3), makeCell(' ', 0x0E));
  EXPECT_FALSE(w.isDirty());  // callers mark the window dirty

  w.writeAt(1, 1, "abc", 7);
  EXPECT_EQ(w.clearAndHome(), 0);
  EXPECT_EQ(rowOf(w, 1), "\xB3   \xB3");  // the border stays
  EXPECT_EQ(w.cursorRow(), 1);
  EXPECT_EQ(w.cursorColumn(), 1);
  EXPECT_TRUE(w.isDirty());
}

// The text starts at cell 2 of 8, so six of its ten characters fit: ab ends row 0, cdef fills row
// 1, and the rest is dropped. The cursor takes no part in this.
TEST_F(Win0Test, WriteAtContinuesOnFollowingRowsAndStopsAtTheEnd) {
  Canvas w(2, 4, 0, 0);
  w.moveTo(0, 1);
  w.writeAt(0, 2, "abcdefghij", 0x0C);
  EXPECT_EQ(rowOf(w, 0), "  ab");
  EXPECT_EQ(rowOf(w, 1), "cdef");
  EXPECT_EQ(w.cellAt(1, 0), makeCell('c', 0x0C));
  EXPECT_EQ(w.cursorRow(), 0);
  EXPECT_EQ(w.cursorColumn(), 1);

  Canvas v(2, 4, 0, 0);
  v.paintClean();
  // A start outside the window drops the whole text instead of clipping it, and the window stays
  // clean.
  for (auto [row, column] : {std::pair<int16_t, int16_t>{2, 0}, {0, 4}, {-1, 0}, {0, -1}}) {
    v.writeAt(row, column, "zz", 7);
  }
  EXPECT_EQ(rowOf(v, 0), "    ");
  EXPECT_EQ(rowOf(v, 1), "    ");
  EXPECT_FALSE(v.isDirty());
}

// The source is row-major with three cells to a row. Placed at 2, 2 in a 3 by 4 window, only one
// row and two columns fit, so just a and b arrive.
TEST_F(Win0Test, CopyCellsInCutsAndComparesWhenClean) {
  const Cell block[2 * 3] = {makeCell('a', 7), makeCell('b', 7), makeCell('c', 7),
                             makeCell('d', 7), makeCell('e', 7), makeCell('f', 7)};
  Canvas w(3, 4, 0, 0);
  w.paintClean();
  w.copyCellsIn(block, 2, 3, 2, 2);  // cut at the right and bottom edges
  EXPECT_EQ(rowOf(w, 2), "  ab");
  EXPECT_EQ(rowOf(w, 1), "    ");
  EXPECT_TRUE(w.isDirty());

  w.paintClean();
  w.copyCellsIn(block, 2, 3, 2, 2);  // the same cells again: stays clean
  EXPECT_FALSE(w.isDirty());

  w.copyCellsIn(block, 2, 3, 3, 0);  // beyond the last row: nothing
  w.copyCellsIn(block, 2, 3, 0, 4);  // beyond the last column: nothing
  // A negative start drops the block entirely, even its second row, which would have landed on row
  // 0.
  w.copyCellsIn(block, 2, 3, -1, 0);
  EXPECT_FALSE(w.isDirty());
  EXPECT_EQ(rowOf(w, 0), "    ");
}

// A size with zero rows allocates no cells but keeps its ten columns, so width queries still
// answer from the size. Calls with a result return -1.
TEST_F(Win0Test, WindowWithoutBufferIgnoresDrawing) {
  WIN0 empty;
  EXPECT_FALSE(empty.hasCells());
  EXPECT_TRUE(empty.isDirty());
  EXPECT_EQ(empty.rows(), 0);
  EXPECT_EQ(empty.columns(), 0);

  WIN0 w(0, 10, 0, 0);
  EXPECT_FALSE(w.hasCells());
  EXPECT_EQ(w.moveTo(0, 0), -1);
  EXPECT_EQ(w.clear(), -1);
  EXPECT_EQ(w.clearAndHome(), -1);
  EXPECT_EQ(w.drawFrame(box::SingleH, box::SingleV), -1);
  EXPECT_EQ(w.putChar('a'), -1);
  EXPECT_EQ(w.insertChar('a'), -1);
  // These calls return nothing, so the check is simply that they come back without touching a
  // buffer.
  w.putString("text\nmore");
  w.writeAt(0, 0, "x", 7);
  w.scrollUp(1);
  w.newLine();
  w.clearToEndOfLine();
  const Cell c = makeCell('a', 7);
  w.copyCellsIn(&c, 1, 1, 0, 0);
  EXPECT_FALSE(w.isFramed());
  EXPECT_EQ(w.columns(), 10);
  EXPECT_EQ(w.usableWidth(), 10);
  EXPECT_EQ(w.lastColumn(), 9);
}

// highlightOn flips the intensity bit rather than setting it: 0x07 becomes 0x0F, and a second call
// gives 0x07 again with the flag off.
TEST_F(Win0Test, HighlightFlipsIntensityByFlag) {
  WIN0 w(1, 1, 0, 0);
  w.highlightOff();  // flag 0: Off does nothing
  EXPECT_EQ(w.attribute(), 0x07);
  w.highlightOn();
  EXPECT_EQ(w.attribute(), 0x0F);
  w.highlightOn();
  EXPECT_EQ(w.attribute(), 0x07);
  EXPECT_FALSE(w.highlight());
}

TEST_F(Win0Test, SetActiveMarksDirtyOnlyOnChange) {
  Canvas w(2, 2, 3, 4);
  w.moveTo(1, 1);
  w.paintClean();
  w.setActive(false);
  EXPECT_FALSE(w.isDirty());
  // The display cursor is moved away first, so finding it at row 5, column 6 afterwards shows that
  // activating the window placed it there.
  display_.setPosition(1, 1);
  w.setActive(true);
  EXPECT_TRUE(w.isDirty());
  int row = 0, column = 0;
  display_.position(row, column);
  EXPECT_EQ(row, 3 + 1 + 1);
  EXPECT_EQ(column, 4 + 1 + 1);
}

// Class names are compared exactly, including case, up the chain of base classes.
TEST_F(Win0Test, IsAAnswersForItsClassAndBases) {
  WIN0 w(1, 1, 0, 0);
  EXPECT_TRUE(w.isA("WIN0"));
  EXPECT_TRUE(w.isA("RttiObject"));
  EXPECT_FALSE(w.isA("TitledWindow"));
  EXPECT_FALSE(w.isA("win0"));
}

}  // namespace
}  // namespace quillon
