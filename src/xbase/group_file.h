#pragma once
// The index group file (.CGP): plain text, one tag name per line, each
// followed by CR LF; no header, no count, no end mark. Reading splits on
// CR, LF, TAB and 0x1A (blanks belong to a name), so files that end names
// with CR alone read the same.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

std::vector<std::string> parseGroupFile(std::string_view text);
std::string encodeGroupFile(const std::vector<std::string>& names);

// The index file of a listed name: relative to the group file's directory,
// with ".NTX" (in the case of `extensionCase`'s letters) added when the name
// has no extension.
std::string tagFilePath(std::string_view groupPath, std::string_view name,
                        bool lowerCaseExtension);

}  // namespace quillon
