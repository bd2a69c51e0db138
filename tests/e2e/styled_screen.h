#pragma once
// A screen captured with its colours and attributes (capture-pane -e) as a
// grid of cells, so a scenario can ask how a piece of text is shown: its
// foreground colour, bold, dim, underline, blink, reverse.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::e2e {

struct CellStyle {
  int foreground = -1;  // terminal colour 0-255, -1 the default
  bool bold = false;
  bool dim = false;
  bool italic = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;

  bool operator==(const CellStyle&) const = default;
  // Nothing that shows on the terminal's own colours.
  bool plain() const { return *this == CellStyle{}; }
  std::string describe() const;
};

struct StyledCell {
  std::string text;  // one character, UTF-8
  CellStyle style;
};

class StyledScreen {
 public:
  explicit StyledScreen(std::string_view capture);

  int rows() const { return static_cast<int>(rows_.size()); }
  const std::vector<StyledCell>& row(int r) const { return rows_[static_cast<size_t>(r)]; }
  // The characters of a row as text.
  std::string text(int r) const;

  // Where text first appears (row and cell column); false when nowhere.
  bool find(std::string_view text, int& row, int& column) const;
  // The style of the first cell of the first place text appears; every
  // cell of it must share that style, or `uniform` is false.
  bool styleOf(std::string_view text, CellStyle& style, bool* uniform = nullptr) const;

  // The same characters, and the same style for every cell that is not a
  // blank (a blank's foreground cannot be seen).
  bool looksLike(const StyledScreen& other) const;

 private:
  std::vector<std::vector<StyledCell>> rows_;
};

}  // namespace quillon::e2e
