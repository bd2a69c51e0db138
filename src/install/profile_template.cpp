/*
 * Replaces the word in one pass from left to right, copying the text between finds.
 */
#include "install/profile_template.h"

namespace quillon {

std::string substitutePath(std::string_view line, std::string_view target) {
  static constexpr std::string_view kWord = "%PATH%";
  std::string result;
  size_t from = 0;
  for (size_t at = line.find(kWord); at != std::string_view::npos; at = line.find(kWord, from)) {
    result.append(line.substr(from, at - from)).append(target);
    from = at + kWord.size();
  }
  // Without a find `from` is still 0, so this copies the whole line.
  result.append(line.substr(from));
  return result;
}

}  // namespace quillon
