/*
 * Turns group file text into a list of names and back, and works out the path of the index file
 * behind a listed name.
 */
#include "xbase/group_file.h"

namespace quillon {

std::vector<std::string> parseGroupFile(std::string_view text) {
  std::vector<std::string> names;
  std::string name;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\t' || c == 0x1A) {
      // Empty pieces are dropped, so the LF after a CR adds no second name.
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name.push_back(c);
    }
  }
  // A last name with no terminator after it still counts.
  if (!name.empty()) names.push_back(name);
  return names;
}

std::string encodeGroupFile(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    out += n;
    out += "\r\n";
  }
  return out;
}

std::string tagFilePath(std::string_view groupPath, std::string_view name,
                        bool lowerCaseExtension) {
  std::string dir;
  size_t slash = groupPath.find_last_of("/\\");
  if (slash != std::string_view::npos) dir.assign(groupPath.substr(0, slash + 1));
  std::string file(name);
  size_t nameStart = file.find_last_of("/\\");
  // The search starts past the last slash, so a dot in a directory name is not taken for an
  // extension.
  size_t dot = file.find('.', nameStart == std::string::npos ? 0 : nameStart + 1);
  if (dot == std::string::npos) file += lowerCaseExtension ? ".ntx" : ".NTX";
  if (!file.empty() && file[0] == '/') return file;
  return dir + file;
}

}  // namespace quillon
