/*
 * Brings the display up to date with a block of cells while writing as little as possible. Each
 * flush first makes sure that g_shadow fits the installed display, then clips the block to the
 * screen, collects runs of changed cells and records each run in g_shadow as it writes it. Later
 * flushes compare against that record, whichever block they come from.
 */
#include "tui/display_flush.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/display.h"

namespace quillon {

namespace {

// What the display shows, as far as this process wrote it.
struct ShadowCopy {
  std::unique_ptr<Cell[]> cells;
  int rows = 0;
  int columns = 0;
  const Display* display = nullptr;  // the display the copy mirrors

  Cell& at(int row, int column) {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                 static_cast<size_t>(column)];
  }
};

ShadowCopy g_shadow;

bool ensureShadow(const Display& d) {
  if (g_shadow.cells && g_shadow.display == &d && g_shadow.rows == d.rows() &&
      g_shadow.columns == d.columns()) {
    return true;
  }
  // Dropping the cells first means that a failure below leaves no stale copy, and the next call
  // tries again.
  g_shadow.cells.reset();
  const int rows = std::max(d.rows(), 0);
  const int columns = std::max(d.columns(), 0);
  if (rows == 0 || columns == 0) return false;
  const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  g_shadow.cells.reset(new (std::nothrow) Cell[size]());
  if (!g_shadow.cells) return false;
  g_shadow.rows = rows;
  g_shadow.columns = columns;
  g_shadow.display = &d;
  return true;
}

}  // namespace

void resetShadowCopy() { g_shadow = ShadowCopy{}; }

void flushToDisplay(const Cell* cells, int16_t rows, int16_t columns, int16_t top, int16_t left) {
  if (cells == nullptr || rows <= 0 || columns <= 0 || !hasDisplay()) return;
  Display& d = display();
  if (!ensureShadow(d)) return;

  int savedRow = 0;
  int savedColumn = 0;
  d.position(savedRow, savedColumn);

  // The part of the block that lies on the screen.
  const int rowBegin = std::max(0, -top);
  // A 4-row block at top 23 on 25 rows ends at min(4, 25 - 23) = 2; at top -2 it begins at row 2.
  const int rowEnd = std::min<int>(rows, g_shadow.rows - top);
  const int columnBegin = std::max(0, -left);
  const int columnEnd = std::min<int>(columns, g_shadow.columns - left);
  std::vector<uint8_t> run;
  run.reserve(static_cast<size_t>(std::max(columnEnd - columnBegin, 0)));

  bool done = false;
  for (int r = rowBegin; r < rowEnd && !done; ++r) {
    const Cell* line = cells + static_cast<size_t>(r) * static_cast<size_t>(columns);
    const int screenRow = top + r;
    int c = columnBegin;
    while (c < columnEnd) {
      if (line[c] == g_shadow.at(screenRow, left + c)) {
        ++c;
        continue;
      }
      const int start = c;
      const uint8_t attribute = cellAttribute(line[c]);
      run.clear();
      while (c < columnEnd && line[c] != g_shadow.at(screenRow, left + c) &&
             cellAttribute(line[c]) == attribute) {
        run.push_back(cellCharacter(line[c]));
        ++c;
      }
      // c is already one past the run, so equality with the column count means that the run
      // includes the last cell.
      const bool corner = screenRow == g_shadow.rows - 1 && left + c == g_shadow.columns;
      if (corner) run.pop_back();
      if (run.empty()) {
        // The corner is the last cell in scan order, so nothing can follow it.
        done = true;
        break;
      }
      // A dropped corner is not copied either, so the shadow never claims that it was shown.
      std::copy(line + start, line + start + run.size(), &g_shadow.at(screenRow, left + start));
      // Display positions are 1-based, block and shadow indexes 0-based.
      d.setPosition(screenRow + 1, left + start + 1);
      d.setColor(attribute);
      d.write(run.data(), static_cast<int>(run.size()));
    }
  }

  d.setPosition(savedRow, savedColumn);
}

}  // namespace quillon
