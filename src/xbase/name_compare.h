#pragma once
// Names of fields, tags and aliases compare without regard to ASCII case,
// and are kept upper-cased where the files or the Parts want them so.

#include <string>
#include <string_view>

namespace quillon {

bool namesEqual(std::string_view a, std::string_view b);
// ASCII letters upper-cased; other bytes (code page 437) unchanged.
std::string upperName(std::string_view name);
// Whether the extension of the path's file name begins with a lower-case
// letter: companion files (memo, group, index) then get lower-case ones.
bool lowerCaseExtension(std::string_view path);
// `extension` in the case that lowerCaseExtension(path) asks for.
std::string extensionLike(std::string_view path, std::string_view extension);

}  // namespace quillon
