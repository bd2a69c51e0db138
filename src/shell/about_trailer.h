#pragma once
// The About notice stored at the end of the program file.
//
// Format: the executable image, then the notice text (lines separated by a
// single line feed), then a 4-byte little-endian unsigned file offset that
// points at the first byte of the text. The text runs from that offset up to
// the 4-byte trailer. A file whose offset is 0, or at or beyond the position
// of the trailer, has no notice.
//
// The build appends the notice to the `quillon` executable; anything that
// rewrites the executable afterwards (strip, an install step that strips)
// drops it, so such a step must append it again (appendAboutNotice replaces
// an existing notice rather than adding a second one).

#include <string>
#include <string_view>

namespace quillon {

// The notice text of the file at `path` (a program path). False when the
// file cannot be read or has no notice.
bool readAboutNotice(std::string_view path, std::string* text);

// Appends `text` and its trailer to the file at `path`, first cutting off a
// notice appended earlier (a trailer whose text holds only printable
// characters, tabs and line feeds). 0, or the errno of the failure.
// REQUIRES: text holds no NUL byte.
int appendAboutNotice(std::string_view path, std::string_view text);

}  // namespace quillon
