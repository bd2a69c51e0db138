#pragma once
// The text that tells the user why the installation ended: line `code` of
// the message file "install.msg" (looked for in the current directory,
// without regard to case), or "Installation error %d, installation aborted".
//
// The file is read in pieces of at most 511 characters, `code` times; the
// last piece read is the text, with its line end. So a file with fewer lines
// gives its last line, and an empty or missing file (or a code of 0 or
// less) the default text.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

constexpr std::string_view kMessageFile = "install.msg";

std::string installErrorText(int16_t code, std::string_view messageFile = kMessageFile);

}  // namespace quillon
