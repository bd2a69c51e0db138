#pragma once
// WIN0: the drawing canvas every window inherits. A rectangular buffer of
// cells (row-major, owned) with a text cursor, a current attribute and the
// text operations: output with wrapping and scrolling, filling, frames.
//
// Coordinates are 16-bit, row 0 / column 0 at the top left of the window.
// When the window is framed (after drawFrame) the outermost rows and columns
// are border and text stays inside them: the usable area.
//
// The buffer may be null (a failed allocation, or the default constructor);
// such a window ignores all drawing, answering -1 where an operation returns
// a value, while its queries still answer from the size fields.
//
// Windows never write to the display: containers copy their cells into their
// parents' buffers and top-level containers flush theirs (display_flush.h).
// The only display operation here is placeCursor.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tui/cell.h"
#include "tui/rtti_object.h"

namespace quillon {

class WIN0 : public RttiObject {
 public:
  // An empty window: no buffer, size 0, dirty.
  WIN0();
  // Allocates rows x columns cells, attribute 7, all flags 0, then clears
  // the window and homes the cursor. Rows or columns below 1 give no buffer.
  WIN0(int16_t rows, int16_t columns, int16_t top, int16_t left);
  ~WIN0() override;
  WIN0(const WIN0&) = delete;
  WIN0& operator=(const WIN0&) = delete;

  bool isA(std::string_view name) const override;

  // Blanks from the cursor column through lastColumn on the cursor row.
  // Leaves the dirty flag alone: callers mark the window dirty.
  virtual void clearToEndOfLine();
  // Moves the cursor; -1 (cursor unchanged) when outside the usable area.
  virtual int16_t moveTo(int16_t row, int16_t column);
  // Fills the usable area with blanks in the current attribute.
  virtual int16_t clear();
  // clear, then the cursor to the first usable cell.
  virtual int16_t clearAndHome();
  // Border of h (horizontal) and v (vertical) line characters; corners from
  // the four single/double styles, other pairs leave the corners alone.
  // Needs at least 3 x 3 cells. Sets framed and pulls the cursor inside.
  virtual int16_t drawFrame(uint8_t h, uint8_t v);
  // Line feed -> newLine, tab -> one blank, else the character at the cursor
  // and the cursor one right (newLine when it would leave the usable area).
  virtual int16_t putChar(uint8_t c);
  // Here the same as putChar; editing controls insert.
  virtual int16_t insertChar(uint8_t c);
  // Not supported here (-1); editing controls delete at the cursor.
  virtual int16_t deleteChar();
  virtual void setAttribute(uint8_t attribute);
  // Flip the intensity bit of the current attribute: highlightOn when the
  // highlight flag is 0, highlightOff when it is 1. The flag is unchanged.
  virtual void highlightOn();
  virtual void highlightOff();
  virtual void markDirty();
  virtual void setAutoScroll(bool on);
  // Marks the window dirty when the flag changes; places the cursor when on.
  virtual void setActive(bool on);
  // Stores text from (row, column) on in row-major order with attribute,
  // continuing on the following rows, stopping at the end of the buffer.
  // Nothing when (row, column) lies outside the window. Cursor unchanged.
  virtual void writeAt(int16_t row, int16_t column, std::string_view text, uint8_t attribute);
  // Cursor to firstColumn of the next row; on the last usable row scrolls
  // when auto-scroll is on, otherwise stays on that row.
  virtual void newLine();
  // Moves the usable rows up by n, blanking the last n. A count beyond the
  // usable height blanks the usable area; n <= 0 does nothing.
  virtual void scrollUp(int16_t n);
  // Text at the cursor, wrapping at the usable width; a line feed starts a
  // new line; tabs are stored as they are.
  virtual void putString(std::string_view text);
  virtual int16_t firstColumn() const;
  virtual int16_t lastColumn() const;
  virtual int16_t firstRow() const;
  virtual int16_t lastRow() const;
  virtual int16_t usableWidth() const;
  virtual int16_t usableHeight() const;
  // Puts the display's cursor on this window's cursor (1-based display
  // coordinates), as a top-level window at (top, left).
  virtual void placeCursor();

  // Copies a rows x columns block into this window at (row, column), cut at
  // the right and bottom edges; nothing when (row, column) lies outside.
  // A clean window compares first and becomes dirty only if a cell changed.
  void copyCellsIn(const Cell* source, int16_t rows, int16_t columns, int16_t row,
                   int16_t column);

  int16_t rows() const { return static_cast<int16_t>(lastRowIndex_ + 1); }
  int16_t columns() const { return static_cast<int16_t>(lastColumnIndex_ + 1); }
  int16_t lastRowIndex() const { return lastRowIndex_; }
  int16_t lastColumnIndex() const { return lastColumnIndex_; }
  int16_t top() const { return top_; }
  int16_t left() const { return left_; }
  int16_t cursorRow() const { return cursorRow_; }
  int16_t cursorColumn() const { return cursorColumn_; }
  uint8_t attribute() const { return attribute_; }
  bool autoScroll() const { return autoScroll_; }
  bool isFramed() const { return framed_; }
  bool isDirty() const { return dirty_; }
  bool highlight() const { return highlight_; }
  bool isActive() const { return active_; }
  bool hasCells() const { return cells_ != nullptr; }
  const Cell* cells() const { return cells_.get(); }
  // REQUIRES: hasCells(), row and column inside the window.
  Cell cellAt(int16_t row, int16_t column) const {
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns()) +
                  static_cast<size_t>(column)];
  }

 protected:
  // REQUIRES: hasCells(), row and column inside the window.
  Cell& cell(int row, int column) {
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns()) +
                  static_cast<size_t>(column)];
  }
  bool inside(int row, int column) const {
    return row >= 0 && row <= lastRowIndex_ && column >= 0 && column <= lastColumnIndex_;
  }
  // Blanks count cells of a row from column on, in the current attribute.
  void blankCells(int row, int column, int count);
  void blankUsableArea();

  // Fields in their documented order.
  int16_t lastColumnIndex_ = -1;
  int16_t lastRowIndex_ = -1;
  int16_t left_ = 0;
  int16_t top_ = 0;
  int16_t cursorColumn_ = 0;
  int16_t cursorRow_ = 0;
  uint8_t attribute_ = attr::LightGrey;
  bool autoScroll_ = false;
  bool framed_ = false;
  bool dirty_ = false;
  bool highlight_ = false;
  bool active_ = false;
  std::unique_ptr<Cell[]> cells_;
};

}  // namespace quillon
