#pragma once
// Names of fields, tags and aliases compare without regard to ASCII case,
// and are kept upper-cased where the files or the Parts want them so.

#include <string>
#include <string_view>

namespace quillon {

bool namesEqual(std::string_view a, std::string_view b);
// ASCII letters upper-cased; other bytes (code page 437) unchanged.
std::string upperName(std::string_view name);

}  // namespace quillon
