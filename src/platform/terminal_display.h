#pragma once
// The display of a real terminal, drawn through curses (wide-character
// build). The grid has the terminal's size at start, but at least the
// layout's 80 x 25 (size_notice.h), and keeps it for the life of the
// display; the window system sizes itself from it once.
//
// The display keeps its own copy of the grid, so a terminal that changes size
// is cleared and redrawn from it; a larger one leaves the rest blank. A
// terminal smaller than the grid (at start or after a resize) shows the
// size notice instead, without a cursor, since the windows laid out for the
// grid would be cut; writes then only reach the grid, and the whole grid is
// drawn again once the terminal is large enough.
//
// REQUIRES: curses is running on the terminal (TerminalSession starts it),
// and with colours, pair n + 1 is terminal colour n on the default background.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/terminal_colors.h"

namespace quillon {

class TerminalDisplay : public Display {
 public:
  // dimShows: the terminal can show dim text (terminal_colors.h).
  TerminalDisplay(int rows, int columns, ColorMode mode, bool utf8Locale, bool dimShows = true);

  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  void setPosition(int row, int column) override;
  void position(int& row, int& column) const override;
  void setColor(uint8_t attribute) override { color_ = attribute; }
  void write(const uint8_t* characters, int count) override;
  void update() override;
  void bell() override;

  // The terminal now has rows x columns cells: clears it and redraws the
  // grid, or shows the size notice.
  void resized(int terminalRows, int terminalColumns);
  // The terminal is too small for the grid: the notice is shown.
  bool showingSizeNotice() const;

  // The terminal has been given back: from now on nothing is drawn (the grid
  // is still kept, so late writes are harmless).
  void detach() { attached_ = false; }

  // The grid, 0-based (for the owner and for tests).
  uint8_t charAt(int row, int column) const { return cells_[index(row, column)].character; }
  uint8_t attributeAt(int row, int column) const { return cells_[index(row, column)].attribute; }

 private:
  struct Cell {
    uint8_t character;
    uint8_t attribute;
  };
  size_t index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }
  void draw(int row, int column);  // 0-based; REQUIRES: inside the terminal
  void drawGrid();
  void drawSizeNotice();

  int rows_;
  int columns_;
  int terminalRows_;
  int terminalColumns_;
  ColorMode mode_;
  bool utf8_;
  bool dimShows_;
  bool attached_ = true;
  bool noticeShown_ = false;  // the notice is on the terminal, its cursor hidden
  int row_ = 1;
  int column_ = 1;
  uint8_t color_ = 7;
  std::vector<Cell> cells_;
};

}  // namespace quillon
