#pragma once
// The notice a terminal smaller than the screen layout shows in place of
// the screen: what size is needed, what size was found, and how to go on.
//
// The windows of both programs are laid out for at least 80 columns and 25
// rows, and for the terminal's size at start when it is larger; in a
// smaller terminal the layout would be cut (buttons off the screen, a
// status line gone), so nothing of it is shown until the terminal is large
// enough again.

#include <string>
#include <vector>

namespace quillon {

inline constexpr int kLayoutRows = 25;
inline constexpr int kLayoutColumns = 80;

// True when a terminal of rows x columns cannot show a layout of
// neededRows x neededColumns.
bool terminalTooSmall(int rows, int columns, int neededRows, int neededColumns);

// The notice for a terminal of rows x columns where a layout of neededRows
// x neededColumns is to be shown: "QUILLON needs a terminal of at least
// 80×25; this one is 60×20" (on two lines, "this one is ..." the second,
// when one is too long), a blank line and how to go on; a layout larger
// than 80×25 is the size the program started in, and the notice says so.
// Lines are broken at blanks to be at most `columns` wide (a longer word is
// cut). `times` is the sign between the two numbers ('×', or 'x' where the
// terminal cannot show it).
std::vector<std::wstring> sizeNoticeLines(int rows, int columns, int neededRows,
                                          int neededColumns, wchar_t times);

}  // namespace quillon
