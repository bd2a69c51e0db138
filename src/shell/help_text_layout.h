#pragma once
// The layout of a help topic's text: the markup of the help table's HI_TEXT
// memo turned into runs of characters placed on the rows of a text area.
//
// Markup:
//   blank, line feed, tab, CR   a word break (CR LF is one): a blank when the next word is
//                               shorter than the room left on the line,
//                               otherwise a new line; no blank at the start
//                               of a line
//   \n                          a new line
//   \0 ... \9, \A ... \F        the following text in colour 0 to 15 (either
//                               case); takes no room
//   \ and any other character   that character, taken literally ("\\" is
//                               one backslash, "\ " a blank that is kept
//                               even at the start of a line)
// A backslash at the very end of the text stands for nothing.
//
// A word is what runs up to the next break, "\n" or the end; its length for
// the fit test leaves out the colour escapes and counts an escaped character
// as one. A word longer than a line is broken at the line's end. The layout
// stops when a character would go below the last row.
//
// Runs hold at most kMaxRun characters of one colour on one row; a colour
// escape that changes the colour ends the current run.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct HelpTextRun {
  int16_t row;     // 0-based within the text area
  int16_t column;  // 0-based within the text area
  uint8_t attribute;
  std::string text;  // 1 to kMaxRun characters (code page 437 bytes)
};

struct HelpTextLayout {
  std::vector<HelpTextRun> runs;
  // The colour in effect after the text: the last one chosen, or the
  // starting one.
  uint8_t finalAttribute = 0;
  // Rows down to the last one that holds a character (0 for none).
  int16_t rowsUsed = 0;
  // Text was left over when the area was full.
  bool truncated = false;
};

inline constexpr size_t kMaxRun = 80;

// Lays `text` out on an area of `width` columns and `height` rows, starting
// in `attribute`. An area without rows or columns holds nothing (any text
// is then truncated).
HelpTextLayout layoutHelpText(std::string_view text, int16_t width, int16_t height,
                              uint8_t attribute);

}  // namespace quillon
