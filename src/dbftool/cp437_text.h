#pragma once
// Table text (code page 437 bytes) as UTF-8, and back.
//
// Bytes below 0x80 are ASCII and stay as they are, control codes included:
// in table data a CR LF or a tab is a line end or a tab, not the PC glyph
// the screen would draw for it. Bytes 0x80-0xFF become the Unicode letters,
// box drawing and symbols of code page 437.
//
// Back: ASCII stays; every other character must be one that code page 437
// holds (its PC glyphs for the control codes included, so text copied from
// the screen comes back as the same bytes).

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

std::string cp437ToUtf8(std::string_view bytes);

// Converts UTF-8 text to code page 437 bytes into *out. False when the text
// is not valid UTF-8 or holds a character code page 437 has not; *why then
// names it ("invalid UTF-8", "character U+20AC has no code page 437 form").
bool utf8ToCp437(std::string_view text, std::string* out, std::string* why);

}  // namespace quillon
