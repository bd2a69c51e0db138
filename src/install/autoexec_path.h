#pragma once
// The one change the installer makes to AUTOEXEC.BAT: the target directory
// appended to the first PATH line.
//
// A PATH line is one that, after its leading whitespace, starts with "PATH="
// or "PATH " or "SET PATH=" or "SET PATH " in any letter case (so "PATHS="
// is not one). Its line end is kept; the whitespace and ";" characters before
// it are replaced by one ";" and the target directory:
//   "  set path=c:\dos;  \n"  ->  "  set path=c:\dos;C:\ZOZUZAV\n"
//   "PATH=\n"                 ->  "PATH=;C:\ZOZUZAV\n"
// A PATH line without a line end (the last line of a file that lacks one)
// is left as it is and does not count as the changed line.

#include <string>
#include <string_view>

namespace quillon {

enum class PathLineEdit {
  kNotPathLine,  // copied unchanged; the next PATH line may still be changed
  kNoLineEnd,    // a PATH line without line end: unchanged, not counted
  kChanged,      // *changed holds the new line; later lines stay unchanged
  kTooLong,      // the changed line would exceed kMaxAutoExecLine characters
};

// True when `line` is a PATH line (see above).
bool isPathLine(std::string_view line);

// Applies the change to one line (with its line feed, if any). *changed is
// set only for kChanged.
PathLineEdit editPathLine(std::string_view line, std::string_view target, std::string* changed);

}  // namespace quillon
