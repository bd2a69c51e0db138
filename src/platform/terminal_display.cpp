/*
 * Keeps a grid of character and attribute cells and mirrors it onto the curses screen. Writing
 * stores into the grid even while detached or while the size notice is up, so the picture can
 * later be redrawn from memory. A resize chooses between grid and notice, and update sends the
 * result to the terminal. Callers count rows and columns from 1, the grid and curses from 0.
 */
#include "platform/terminal_display.h"

#include <curses.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/size_notice.h"

namespace quillon {

// The grid never falls below the layout size, while the terminal's real size is kept beside it: a
// 60x20 start gives an 80x25 grid and so the notice.
TerminalDisplay::TerminalDisplay(int rows, int columns, ColorMode mode, bool utf8Locale,
                                 bool dimShows)
    : rows_(std::max(rows, kLayoutRows)),
      columns_(std::max(columns, kLayoutColumns)),
      terminalRows_(std::max(rows, 1)),
      terminalColumns_(std::max(columns, 1)),
      mode_(mode),
      utf8_(utf8Locale),
      dimShows_(dimShows),
      cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), Cell{' ', 7}) {}

void TerminalDisplay::setPosition(int row, int column) {
  row_ = std::clamp(row, 1, rows_);
  // One column past the edge is allowed, since that is where a write that fills the row leaves the
  // position.
  column_ = std::clamp(column, 1, columns_ + 1);
}

void TerminalDisplay::position(int& row, int& column) const {
  row = row_;
  column = column_;
}

void TerminalDisplay::write(const uint8_t* characters, int count) {
  // Text past the right edge is dropped, not wrapped: five characters written at column 79 of 80
  // store two and leave the column at 81.
  for (int i = 0; i < count && column_ <= columns_; ++i, ++column_) {
    const int r = row_ - 1;
    const int c = column_ - 1;
    cells_[index(r, c)] = Cell{characters[i], color_};
    if (attached_ && !showingSizeNotice() && r < terminalRows_ && c < terminalColumns_) {
      draw(r, c);
    }
  }
}

void TerminalDisplay::draw(int row, int column) {
  const Cell cell = cells_[index(row, column)];
  const CellStyle style = styleFor(cell.attribute, mode_, dimShows_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.dim) attributes |= A_DIM;
  if (style.underline) attributes |= A_UNDERLINE;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  // Pair 0 is the terminal's default, so colour n is drawn with pair n + 1; the pairs must be set
  // up in that order.
  const short pair = static_cast<short>(style.color >= 0 ? style.color + 1 : 0);
  const Glyph glyph = glyphFor(cell.character, utf8_);
  switch (glyph.kind) {
    case Glyph::Kind::Unicode: {
      const wchar_t text[2] = {static_cast<wchar_t>(glyph.value), L'\0'};
      cchar_t wide;
      setcchar(&wide, text, attributes, pair, nullptr);
      // The bottom-right cell answers an error (the cursor cannot move on)
      // but is drawn all the same.
      mvwadd_wch(stdscr, row, column, &wide);
      break;
    }
    case Glyph::Kind::LineDrawing:
      mvwaddch(stdscr, row, column,
               NCURSES_ACS(static_cast<unsigned char>(glyph.value)) | attributes | COLOR_PAIR(pair));
      break;
    case Glyph::Kind::Ascii:
      mvwaddch(stdscr, row, column, static_cast<chtype>(glyph.value) | attributes | COLOR_PAIR(pair));
      break;
  }
}

bool TerminalDisplay::showingSizeNotice() const {
  return terminalTooSmall(terminalRows_, terminalColumns_, rows_, columns_);
}

void TerminalDisplay::update() {
  if (!attached_) return;
  if (showingSizeNotice()) {
    // Covers a terminal that was too small from the start, where no resize has drawn the notice;
    // later updates only refresh it.
    if (!noticeShown_) drawSizeNotice();
    wrefresh(stdscr);
    return;
  }
  // The visible cursor: where the text position is, kept on the terminal.
  const int r = std::clamp(row_ - 1, 0, terminalRows_ - 1);
  // The position may be one past the edge: column 81 of 80 puts the cursor on the last cell, index
  // 79.
  const int c = std::clamp(column_ - 1, 0, terminalColumns_ - 1);
  wmove(stdscr, r, c);
  wrefresh(stdscr);
}

void TerminalDisplay::bell() {
  if (attached_) ::beep();
}

void TerminalDisplay::resized(int terminalRows, int terminalColumns) {
  if (!attached_ || terminalRows < 1 || terminalColumns < 1) return;
  terminalRows_ = terminalRows;
  terminalColumns_ = terminalColumns;
  // Curses must know the new size before anything is drawn, or cells in a grown area would be
  // refused.
  resize_term(terminalRows, terminalColumns);
  werase(stdscr);
  // Forces a full repaint, since the terminal may no longer show what curses remembers after a
  // resize.
  clearok(curscr, TRUE);
  if (showingSizeNotice()) {
    drawSizeNotice();
  } else {
    drawGrid();
  }
  update();
}

void TerminalDisplay::drawGrid() {
  // The cursor was hidden for the notice and is shown again only when leaving it.
  if (noticeShown_) {
    noticeShown_ = false;
    curs_set(1);
  }
  const int rows = std::min(rows_, terminalRows_);
  const int columns = std::min(columns_, terminalColumns_);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) draw(r, c);
  }
}

void TerminalDisplay::drawSizeNotice() {
  noticeShown_ = true;
  curs_set(0);
  werase(stdscr);
  // The terminal's own colours: the notice is no part of the screen.
  const std::vector<std::wstring> lines =
      sizeNoticeLines(terminalRows_, terminalColumns_, rows_, columns_, utf8_ ? L'\u00D7' : L'x');
  const int count = static_cast<int>(lines.size());
  // Centred, or from the top when the notice is taller than the terminal: 3 lines in 20 rows start
  // at row 8, and lines past the bottom are left out.
  const int top = std::max((terminalRows_ - count) / 2, 0);
  for (int i = 0; i < count && top + i < terminalRows_; ++i) {
    const std::wstring& line = lines[static_cast<size_t>(i)];
    const int length = static_cast<int>(line.size());
    const int left = std::max((terminalColumns_ - length) / 2, 0);
    // The bottom-right cell answers an error but is drawn all the same.
    mvwaddnwstr(stdscr, top + i, left, line.c_str(), std::min(length, terminalColumns_ - left));
  }
}

}  // namespace quillon
