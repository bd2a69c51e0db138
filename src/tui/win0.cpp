/*
 * Keeps a window's cells, cursor and frame state, and marks the window dirty when its content
 * changes so that a container can tell. Drawing goes through cell(), which checks nothing, so the
 * operations test for a buffer and keep to its bounds first. drawFrame sets framed_, and from then
 * on the queries for first, last and usable rows and columns leave out the border, which confines
 * clearing and cursor moves to the inside.
 */
#include "tui/win0.h"

#include <algorithm>
#include <new>

#include "platform/display.h"

namespace quillon {

namespace {

// Corner styles: top-left, top-right, bottom-left, bottom-right for each
// pair of horizontal and vertical line characters.
struct CornerStyle {
  uint8_t h, v;
  uint8_t corners[4];
};
constexpr CornerStyle kCornerStyles[] = {
    {box::SingleH, box::SingleV, {0xDA, 0xBF, 0xC0, 0xD9}},
    {box::SingleH, box::DoubleV, {0xD6, 0xB7, 0xD3, 0xBD}},
    {box::DoubleH, box::SingleV, {0xD5, 0xB8, 0xD4, 0xBE}},
    {box::DoubleH, box::DoubleV, {0xC9, 0xBB, 0xC8, 0xBC}},
};

}  // namespace

WIN0::WIN0() : dirty_(true) {}

WIN0::WIN0(int16_t rows, int16_t columns, int16_t top, int16_t left)
    : lastColumnIndex_(static_cast<int16_t>(columns - 1)),
      lastRowIndex_(static_cast<int16_t>(rows - 1)),
      left_(left),
      top_(top) {
  // No buffer is requested for an empty size, and a failed allocation gives null instead of
  // throwing; cells_ stays null in both cases.
  if (rows > 0 && columns > 0) {
    cells_.reset(new (std::nothrow) Cell[static_cast<size_t>(rows) * static_cast<size_t>(columns)]);
  }
  // Runs WIN0's own versions even for a derived window, since virtual calls in a constructor do
  // not reach overrides.
  clearAndHome();
}

WIN0::~WIN0() = default;

bool WIN0::isA(std::string_view name) const { return name == "WIN0" || RttiObject::isA(name); }

// Does no bounds check; callers pass a range inside the buffer. A count of 0 or less writes
// nothing.
void WIN0::blankCells(int row, int column, int count) {
  Cell blank = makeCell(' ', attribute_);
  for (int i = 0; i < count; ++i) cell(row, column + i) = blank;
}

void WIN0::blankUsableArea() {
  for (int r = 0; r < usableHeight(); ++r) blankCells(firstRow() + r, firstColumn(), usableWidth());
}

void WIN0::clearToEndOfLine() {
  if (!cells_ || !inside(cursorRow_, cursorColumn_)) return;
  blankCells(cursorRow_, cursorColumn_, lastColumn() - cursorColumn_ + 1);
}

int16_t WIN0::moveTo(int16_t row, int16_t column) {
  if (!cells_) return -1;
  if (row < firstRow() || row > lastRow() || column < firstColumn() || column > lastColumn()) {
    return -1;
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  placeCursor();
  return 0;
}

int16_t WIN0::clear() {
  if (!cells_) return -1;
  blankUsableArea();
  dirty_ = true;
  return 0;
}

int16_t WIN0::clearAndHome() {
  if (!cells_) return -1;
  // Virtual, like moveTo below, so a derived window's own clear and cursor rules apply here.
  clear();
  moveTo(firstRow(), firstColumn());
  return 0;
}

int16_t WIN0::drawFrame(uint8_t h, uint8_t v) {
  if (!cells_) return -1;
  // A smaller window has no inside left for text, so it stays unframed and still answers 0.
  if (lastRowIndex_ < 2 || lastColumnIndex_ < 2) return 0;
  // Stays null for a pair of line characters that is not in the table; the loops below skip the
  // corner cells, which then keep their content.
  const uint8_t* corners = nullptr;
  for (const CornerStyle& style : kCornerStyles) {
    if (style.h == h && style.v == v) corners = style.corners;
  }
  const int last = lastRowIndex_;
  const int right = lastColumnIndex_;
  for (int c = 1; c < right; ++c) {
    cell(0, c) = makeCell(h, attribute_);
    cell(last, c) = makeCell(h, attribute_);
  }
  for (int r = 1; r < last; ++r) {
    cell(r, 0) = makeCell(v, attribute_);
    cell(r, right) = makeCell(v, attribute_);
  }
  if (corners != nullptr) {
    cell(0, 0) = makeCell(corners[0], attribute_);
    cell(0, right) = makeCell(corners[1], attribute_);
    cell(last, 0) = makeCell(corners[2], attribute_);
    cell(last, right) = makeCell(corners[3], attribute_);
  }
  framed_ = true;
  dirty_ = true;
  // The cursor may stand on what has just become border. In a 3 x 9 window (0, 0) becomes (1, 1),
  // and column 8 becomes 7.
  if (cursorColumn_ < 1) cursorColumn_ = 1;
  if (cursorColumn_ == lastColumnIndex_) --cursorColumn_;
  if (cursorRow_ < 1) cursorRow_ = 1;
  if (cursorRow_ == lastRowIndex_) --cursorRow_;
  return 0;
}

int16_t WIN0::insertChar(uint8_t c) { return putChar(c); }

int16_t WIN0::deleteChar() { return -1; }

// Affects later drawing only; cells already written keep their attribute.
void WIN0::setAttribute(uint8_t attribute) { attribute_ = attribute; }

void WIN0::highlightOn() {
  if (!highlight_) attribute_ ^= attr::Intensity;
}

void WIN0::highlightOff() {
  if (highlight_) attribute_ ^= attr::Intensity;
}

void WIN0::markDirty() { dirty_ = true; }

void WIN0::setAutoScroll(bool on) { autoScroll_ = on; }

void WIN0::setActive(bool on) {
  // Compared before active_ is overwritten, so setting the same state again does not make the
  // window dirty.
  if (on != active_) dirty_ = true;
  active_ = on;
  if (on) placeCursor();
}

int16_t WIN0::firstColumn() const { return framed_ ? 1 : 0; }
int16_t WIN0::lastColumn() const {
  return static_cast<int16_t>(framed_ ? lastColumnIndex_ - 1 : lastColumnIndex_);
}
int16_t WIN0::firstRow() const { return framed_ ? 1 : 0; }
int16_t WIN0::lastRow() const {
  return static_cast<int16_t>(framed_ ? lastRowIndex_ - 1 : lastRowIndex_);
}
int16_t WIN0::usableWidth() const {
  // With 9 columns the last index is 8: 7 usable columns when framed, 9 when not. The default
  // window's index of -1 gives 0.
  return static_cast<int16_t>(framed_ ? lastColumnIndex_ - 1 : lastColumnIndex_ + 1);
}
int16_t WIN0::usableHeight() const {
  return static_cast<int16_t>(framed_ ? lastRowIndex_ - 1 : lastRowIndex_ + 1);
}

void WIN0::placeCursor() {
  if (!hasDisplay()) return;
  display().setPosition(top_ + cursorRow_ + 1, left_ + cursorColumn_ + 1);
}

void WIN0::copyCellsIn(const Cell* source, int16_t rows, int16_t columns, int16_t row,
                       int16_t column) {
  if (!cells_ || source == nullptr || rows <= 0 || columns <= 0) return;
  // Guarantees that at least one row and one column remain after the cut below.
  if (!inside(row, column)) return;
  const int copyRows = std::min<int>(rows, lastRowIndex_ - row + 1);
  // The cut is at the buffer's edge, not the usable area, so a block may cover the border. A block
  // 4 wide at column 7 of 9 keeps 8 - 7 + 1 = 2 columns.
  const int copyColumns = std::min<int>(columns, lastColumnIndex_ - column + 1);
  for (int r = 0; r < copyRows; ++r) {
    // Steps by the full source width even when the block is cut, or later rows would start in the
    // wrong place.
    const Cell* from = source + static_cast<size_t>(r) * static_cast<size_t>(columns);
    Cell* to = &cell(row + r, column);
    // Once the window is dirty the comparison is skipped, as it could change nothing more.
    if (!dirty_ && !std::equal(from, from + copyColumns, to)) dirty_ = true;
    std::copy(from, from + copyColumns, to);
  }
}

}  // namespace quillon
