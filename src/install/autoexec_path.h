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
// is left as it is and does not count as the changed line. A PATH line that
// already lists the target is left as it is too, and it does count: the
// directories of the line (split at ";", trimmed) are compared with the
// target without regard to letter case or trailing backslashes, so
// "c:\zozuzav" is C:\ZOZUZAV and "D:" is the target D:.

#include <string>
#include <string_view>

namespace quillon {

enum class PathLineEdit {
  kNotPathLine,  // copied unchanged; the next PATH line may still be changed
  kNoLineEnd,    // a PATH line without line end: unchanged, not counted
  kChanged,      // *changed holds the new line; later lines stay unchanged
  kTooLong,      // the changed line would exceed kMaxAutoExecLine characters
  kAlreadyListed,  // the line lists the target: unchanged, no later change
};

// True when `line` is a PATH line (see above).
bool isPathLine(std::string_view line);

// True when the PATH line `line` lists `directory` (see above).
bool listsDirectory(std::string_view line, std::string_view directory);

// Applies the change to one line (with its line feed, if any). *changed is
// set only for kChanged.
PathLineEdit editPathLine(std::string_view line, std::string_view target, std::string* changed);

}  // namespace quillon
