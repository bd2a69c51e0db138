#pragma once
// The main program's profile is written from a template in which every
// "%PATH%" (in exactly that letter case) stands for the target directory.

#include <string>
#include <string_view>

namespace quillon {

// `line` with every "%PATH%" replaced by `target`. The search goes on after
// each inserted directory, so a directory that itself holds "%PATH%" is
// inserted as it is.
std::string substitutePath(std::string_view line, std::string_view target);

}  // namespace quillon
