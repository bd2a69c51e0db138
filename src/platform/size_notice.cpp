/*
 * Decides whether a terminal is too small and composes the notice that says so. Both public
 * functions raise the needed size to the same minimum, so the decision and the numbers shown
 * agree. The text parts pass through wrap, which appends its pieces to one list.
 */
#include "platform/size_notice.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quillon {

bool terminalTooSmall(int rows, int columns, int neededRows, int neededColumns) {
  return rows < std::max(neededRows, kLayoutRows) ||
         columns < std::max(neededColumns, kLayoutColumns);
}

namespace {

std::wstring size(int columns, int rows, wchar_t times) {
  return std::to_wstring(columns) + times + std::to_wstring(rows);
}

// Appends text to lines, broken at blanks into lines of at most width.
void wrap(std::wstring_view text, size_t width, std::vector<std::wstring>& lines) {
  while (!text.empty()) {
    if (text.size() <= width) {
      lines.emplace_back(text);
      return;
    }
    // The search includes position width, as a blank there takes no column: at width 5, "needs a"
    // breaks at index 5 and gives "needs".
    size_t cut = text.rfind(L' ', width);
    // A blank at index 0 would produce an empty line, so the text is then cut at the full width.
    const bool atBlank = cut != std::wstring_view::npos && cut > 0;
    if (!atBlank) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(atBlank ? cut + 1 : cut);
  }
}

}  // namespace

std::vector<std::wstring> sizeNoticeLines(int rows, int columns, int neededRows,
                                          int neededColumns, wchar_t times) {
  neededRows = std::max(neededRows, kLayoutRows);
  neededColumns = std::max(neededColumns, kLayoutColumns);
  const bool started = neededRows > kLayoutRows || neededColumns > kLayoutColumns;
  const std::wstring needs = L"QUILLON needs a terminal of at least " +
                             size(neededColumns, neededRows, times) +
                             (started ? L", the size it started in;" : L";");
  const std::wstring found = L"this one is " + size(columns, rows, times);
  const std::wstring_view then = L"Make it larger, or press Alt-X to end the program.";
  // At least 1, because with a width of 0 wrap would remove nothing and never end.
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::vector<std::wstring> lines;
  // One line when it fits, otherwise the found size starts a line of its own.
  if (needs.size() + 1 + found.size() <= width) {
    // With 80x25 needed and 60x20 found, this line would take 43 + 1 + 17 = 61 columns, one too
    // many for that terminal.
    lines.push_back(needs + L" " + found);
  } else {
    wrap(needs, width, lines);
    wrap(found, width, lines);
  }
  lines.emplace_back();
  wrap(then, width, lines);
  return lines;
}

}  // namespace quillon
