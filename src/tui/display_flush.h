#pragma once
// Transfer of finished cell blocks to the display.
//
// The process keeps one shadow copy of what was last written to the display.
// flushToDisplay compares a block with it and writes only the cells that
// differ, as runs of neighbouring changed cells of one attribute within one
// row: one positioned write per run, after setting its colour. The
// bottom-right cell of the screen is never written (a terminal may scroll
// when its last cell is written). The display's text position is restored
// afterwards, so the visible cursor stays where placeCursor put it.
//
// The shadow is allocated at the first flush with the display's size and
// filled with zero words, so that flush writes every cell that is not a
// zero word. If it cannot be allocated the flush writes nothing and the next
// one tries again.

#include <cstdint>

#include "tui/cell.h"

namespace quillon {

// Writes a rows x columns block of cells at screen position (top, left),
// 0-based. Parts of the block outside the screen are not written.
// Does nothing when no display is installed.
void flushToDisplay(const Cell* cells, int16_t rows, int16_t columns, int16_t top, int16_t left);

// Forgets the shadow copy: the next flush allocates a new one for the
// installed display and writes every cell. For a display that was replaced
// or lost its contents (and for tests, which install a display each).
void resetShadowCopy();

}  // namespace quillon
