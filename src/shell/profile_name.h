#pragma once
// The name of the profile file the program reads: the first command-line
// argument as it stands, or else the program path with the extension of its
// file-name part replaced by "INI" (".INI" added when it has none; a dot in
// a directory name is never cut). The file itself is found without regard
// to letter case when it is opened (platform/dos_path.h).

#include <string>
#include <string_view>

namespace quillon {

std::string profileFileName(int argc, const char* const* argv, std::string_view programPath);

}  // namespace quillon
