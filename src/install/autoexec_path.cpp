#include "install/autoexec_path.h"

#include "install/install_codes.h"
#include "install/string_pool.h"
#include "platform/dos_path.h"

namespace quillon {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool isPathLine(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && isPoolSpace(line[start])) ++start;
  const std::string_view rest = line.substr(start);
  for (std::string_view prefix : {"PATH=", "PATH ", "SET PATH=", "SET PATH "}) {
    if (startsWithIgnoringCase(rest, prefix)) return true;
  }
  return false;
}

PathLineEdit editPathLine(std::string_view line, std::string_view target, std::string* changed) {
  if (!isPathLine(line)) return PathLineEdit::kNotPathLine;
  const size_t lineFeed = line.find('\n');
  if (lineFeed == std::string_view::npos) return PathLineEdit::kNoLineEnd;
  // The word PATH stops this walk at the latest.
  size_t keep = lineFeed;
  while (keep > 0 && (isPoolSpace(line[keep - 1]) || line[keep - 1] == ';')) --keep;
  const size_t length = keep + 1 + target.size() + 1;
  if (length > static_cast<size_t>(kMaxAutoExecLine)) return PathLineEdit::kTooLong;
  changed->assign(line.substr(0, keep));
  changed->append(";").append(target).append("\n");
  return PathLineEdit::kChanged;
}

}  // namespace quillon
