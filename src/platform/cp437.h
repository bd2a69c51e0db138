#pragma once
// Code page 437, the PC character set the cells hold, and how each code is
// shown on a terminal.
//
// All 256 codes have a Unicode form: the PC glyphs for the control codes
// 0x01-0x1F and 0x7F, box drawing, shades, blocks, accented and Greek
// letters. 0x00 shows as a blank. Terminals whose locale cannot show Unicode
// get the terminal's own line-drawing set for box drawing, shades and the few
// symbols it has, and a plain ASCII look-alike for everything else.

#include <cstdint>
#include <string_view>

namespace quillon {

// The Unicode character code c is shown as.
char32_t cp437ToUnicode(uint8_t c);

// The UTF-8 bytes of cp437ToUnicode(c) (1 to 3 bytes).
std::string_view cp437Utf8(uint8_t c);

// The code page 437 code of u, or -1 when the set has none. U+0020 gives
// 0x20 (0x00 also shows as a blank but is never the answer).
int unicodeToCp437(char32_t u);

// How a cell is drawn on the terminal.
struct Glyph {
  enum class Kind : uint8_t {
    Unicode,  // value is a Unicode character (UTF-8 locale)
    LineDrawing,  // value is the terminal line-drawing letter ('q' horizontal, 'x' vertical, ...)
    Ascii,    // value is a printable ASCII character
  };
  Kind kind;
  char32_t value;
};

// The glyph for code c: its Unicode form when the locale is UTF-8, otherwise
// ASCII for 0x20-0x7E, the line-drawing letter where the terminal's set has
// the shape, or an ASCII substitute.
Glyph glyphFor(uint8_t c, bool utf8Locale);

}  // namespace quillon
