/*
 * Turns a terminal capture with SGR escape sequences into rows of character cells and compares or
 * searches them. The constructor goes over the bytes once, carrying one CellStyle that applySgr
 * changes and each new cell copies, so a style lasts across line ends until a later sequence
 * alters it. find joins cells to locate text, styleOf starts from the place find gives, and
 * looksLike walks two grids side by side. Columns count cells, while the length of searched text
 * counts bytes.
 */
#include "styled_screen.h"

#include <cstdlib>

namespace quillon::e2e {

namespace {

// Applies the parameters of one SGR sequence ("1;38;5;12") to style.
void applySgr(std::string_view parameters, CellStyle& style) {
  std::vector<int> p;
  size_t start = 0;
  for (;;) {
    const size_t end = parameters.find_first_of(";:", start);
    const std::string_view part = parameters.substr(start, end - start);
    // An empty part counts as 0, so a bare ESC [ m gives {0} and resets the style.
    p.push_back(part.empty() ? 0 : std::atoi(std::string(part).c_str()));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  struct Flag {
    int on;
    int off;
    bool CellStyle::*member;
  };
  // 22 ends both bold and dim, so it stands in two entries and the loop below goes through the
  // whole table instead of stopping at a match.
  static constexpr Flag kFlags[] = {
      {1, 22, &CellStyle::bold},      {2, 22, &CellStyle::dim},   {3, 23, &CellStyle::italic},
      {4, 24, &CellStyle::underline}, {5, 25, &CellStyle::blink}, {7, 27, &CellStyle::reverse}};
  for (size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) style = CellStyle{};
    for (const Flag& f : kFlags) {
      if (n == f.on) style.*f.member = true;
      if (n == f.off) style.*f.member = false;
    }
    if (n >= 30 && n <= 37) style.foreground = n - 30;
    // 94 gives 94 - 90 + 8 = 12, the same number 38;5;12 gives.
    if (n >= 90 && n <= 97) style.foreground = n - 90 + 8;
    if (n == 39) style.foreground = -1;
    // 38;5;N sets the foreground; 48;5;N a background, which is not kept.
    if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      if (n == 38) style.foreground = p[i + 2];
      // Steps over the 5 and N; otherwise 38;5;4 would also turn on blink (5) and underline (4).
      i += 2;
    }
  }
}

// At least 1 for any byte, so the constructor's loop always moves on.
size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string CellStyle::describe() const {
  std::string d = "fg " + std::to_string(foreground);
  if (bold) d += " bold";
  if (dim) d += " dim";
  if (italic) d += " italic";
  if (underline) d += " underline";
  if (blink) d += " blink";
  if (reverse) d += " reverse";
  return d;
}

StyledScreen::StyledScreen(std::string_view capture) {
  CellStyle style;
  rows_.emplace_back();
  for (size_t i = 0; i < capture.size();) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      const size_t end = capture.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      // The capture ends inside a sequence: the cells read so far are kept.
      if (end == std::string_view::npos) break;
      if (capture[end] == 'm') applySgr(capture.substr(i + 2, end - i - 2), style);
      i = end + 1;
    } else if (c == '\n') {
      rows_.emplace_back();
      ++i;
    } else {
      const size_t n = utf8Length(c);
      rows_.back().push_back({std::string(capture.substr(i, n)), style});
      i += n;
    }
  }
  while (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
}

std::string StyledScreen::text(int r) const {
  std::string t;
  for (const StyledCell& cell : row(r)) t += cell.text;
  return t;
}

bool StyledScreen::find(std::string_view text, int& row, int& column) const {
  for (int r = 0; r < rows(); ++r) {
    const std::vector<StyledCell>& cells = rows_[static_cast<size_t>(r)];
    for (size_t c = 0; c < cells.size(); ++c) {
      std::string run;
      // Stops at the first cell that reaches the byte length of text; a match cannot run on into
      // the next row.
      for (size_t k = c; k < cells.size() && run.size() < text.size(); ++k) run += cells[k].text;
      if (run.starts_with(text)) {
        row = r;
        column = static_cast<int>(c);
        return true;
      }
    }
  }
  return false;
}

bool StyledScreen::styleOf(std::string_view text, CellStyle& style, bool* uniform) const {
  int r = 0;
  int c = 0;
  // When text is nowhere, style and uniform keep the caller's values.
  if (!find(text, r, c)) return false;
  const std::vector<StyledCell>& cells = rows_[static_cast<size_t>(r)];
  style = cells[static_cast<size_t>(c)].style;
  if (uniform != nullptr) {
    *uniform = true;
    size_t length = 0;
    for (size_t k = static_cast<size_t>(c); k < cells.size() && length < text.size(); ++k) {
      length += cells[k].text.size();
      if (cells[k].text != " " && !(cells[k].style == style)) *uniform = false;
    }
  }
  return true;
}

bool StyledScreen::looksLike(const StyledScreen& other) const {
  // Empty rows at the bottom were dropped by the constructor, so they make no difference here.
  if (rows() != other.rows()) return false;
  for (int r = 0; r < rows(); ++r) {
    const std::vector<StyledCell>& a = row(r);
    const std::vector<StyledCell>& b = other.row(r);
    if (a.size() != b.size()) return false;
    for (size_t c = 0; c < a.size(); ++c) {
      if (a[c].text != b[c].text) return false;
      if (a[c].text != " " && !(a[c].style == b[c].style)) return false;
    }
  }
  return true;
}

}  // namespace quillon::e2e
