// WIN0's text output: characters, strings, line feeds, scrolling and
// positioned writes.

#include <algorithm>
#include <cstring>

#include "tui/win0.h"

namespace quillon {

// A newline only moves the cursor. Other characters are stored in the current attribute, and a
// step that moveTo refuses is the signal to wrap.
int16_t WIN0::putChar(uint8_t c) {
  if (!cells_) return -1;
  if (c == '\n') {
    newLine();
  } else if (c == '\t') {
    return putChar(' ');
  } else {
    if (inside(cursorRow_, cursorColumn_)) cell(cursorRow_, cursorColumn_) = makeCell(c, attribute_);
    if (moveTo(cursorRow_, static_cast<int16_t>(cursorColumn_ + 1)) != 0) newLine();
  }
  placeCursor();
  dirty_ = true;
  return 0;
}

// On the last row without auto-scroll only the column is reset, so later text overwrites that row.
void WIN0::newLine() {
  if (!cells_) return;
  cursorColumn_ = firstColumn();
  if (cursorRow_ < lastRow()) {
    ++cursorRow_;
  } else if (autoScroll_) {
    scrollUp(1);
  }
}

void WIN0::scrollUp(int16_t n) {
  if (!cells_ || n <= 0) return;
  const int height = usableHeight();
  const int width = usableWidth();
  const int first = firstRow();
  const int column = firstColumn();
  const int keep = std::max(height - n, 0);
  // Rows are copied from the top down, so each source row, n further down, is read before a later
  // step overwrites it.
  for (int k = 0; k < keep; ++k) {
    std::memmove(&cell(first + k, column), &cell(first + k + n, column),
                 static_cast<size_t>(width) * sizeof(Cell));
  }
  for (int k = keep; k < height; ++k) blankCells(first + k, column, width);
  dirty_ = true;
}

// Works in runs: each pass stores characters up to the row's end or the next line feed, whichever
// comes first.
void WIN0::putString(std::string_view text) {
  if (!cells_) return;
  size_t at = 0;
  while (at < text.size()) {
    // In a framed window of six columns with the cursor at column 1, the room is 6 - 1 - 1 = 4.
    const int room = columns() - cursorColumn_ - (framed_ ? 1 : 0);
    size_t n = std::min(static_cast<size_t>(std::max(room, 0)), text.size() - at);
    const size_t feed = text.substr(at, n).find('\n');
    if (feed != std::string_view::npos) n = feed;
    if (n > 0 && inside(cursorRow_, cursorColumn_)) {
      Cell* to = &cell(cursorRow_, cursorColumn_);
      for (size_t i = 0; i < n; ++i) {
        to[i] = makeCell(static_cast<uint8_t>(text[at + i]), attribute_);
      }
    }
    at += n;
    // A feed directly behind a full row is consumed here, so the wrap below is not taken as well.
    if (at < text.size() && text[at] == '\n') {
      ++at;
      newLine();
    } else {
      cursorColumn_ = static_cast<int16_t>(cursorColumn_ + n);
      if (cursorColumn_ > lastColumn()) {
        const int16_t beyond = cursorColumn_;
        newLine();
        // An overridden newLine that leaves the cursor where it was would
        // make no progress here: stop rather than loop.
        if (n == 0 && cursorColumn_ >= beyond) break;
      }
    }
  }
  placeCursor();
  dirty_ = true;
}

void WIN0::writeAt(int16_t row, int16_t column, std::string_view text, uint8_t attribute) {
  if (!cells_ || !inside(row, column)) return;
  const size_t total = static_cast<size_t>(rows()) * static_cast<size_t>(columns());
  const size_t start = static_cast<size_t>(row) * static_cast<size_t>(columns()) +
                       static_cast<size_t>(column);
  // Text beyond the last column continues in the next row, because cells are stored row by row;
  // the limit is the buffer's last cell.
  const size_t n = std::min(text.size(), total - start);
  for (size_t i = 0; i < n; ++i) {
    cells_[start + i] = makeCell(static_cast<uint8_t>(text[i]), attribute);
  }
  dirty_ = true;
}

}  // namespace quillon
