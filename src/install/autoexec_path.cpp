/*
 * Recognises PATH lines and builds the changed one. The work rests on pathValue, which finds the
 * text after the prefix; isPathLine and listsDirectory interpret its answer, and editPathLine
 * consults both before it builds anything. The helpers return views into the caller's text, so
 * these are valid only as long as that text is.
 */
#include "install/autoexec_path.h"

#include <optional>

#include "install/install_codes.h"
#include "install/string_pool.h"
#include "platform/dos_path.h"

namespace quillon {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Each prefix ends in its separator and holds single blanks, so a bare PATH before a line feed and
// "SET  PATH=" with two blanks do not match.
constexpr std::string_view kPathPrefixes[] = {"PATH=", "PATH ", "SET PATH=", "SET PATH "};

// The text after the PATH line's prefix, up to its line end; nothing when
// the line is not a PATH line.
std::optional<std::string_view> pathValue(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && isPoolSpace(line[start])) ++start;
  const std::string_view rest = line.substr(start);
  for (std::string_view prefix : kPathPrefixes) {
    if (startsWithIgnoringCase(rest, prefix)) {
      const std::string_view value = rest.substr(prefix.size());
      // Without a line feed find gives npos, and substr then takes the whole remainder.
      return value.substr(0, value.find('\n'));
    }
  }
  return std::nullopt;
}

// A directory as PATH compares it: trimmed, without trailing backslashes.
std::string_view comparable(std::string_view directory) {
  while (!directory.empty() && isPoolSpace(directory.front())) directory.remove_prefix(1);
  while (!directory.empty() && (isPoolSpace(directory.back()) || directory.back() == '\\' ||
                                directory.back() == '/')) {
    directory.remove_suffix(1);
  }
  return directory;
}

}  // namespace

bool isPathLine(std::string_view line) { return pathValue(line).has_value(); }

bool listsDirectory(std::string_view line, std::string_view directory) {
  const std::optional<std::string_view> value = pathValue(line);
  if (!value) return false;
  const std::string_view wanted = comparable(directory);
  // A directory such as "\" trims to nothing and would otherwise match the empty entry in
  // "PATH=;;".
  if (wanted.empty()) return false;
  std::string_view rest = *value;
  while (true) {
    const size_t semicolon = rest.find(';');
    // The last entry has no semicolon after it, so it must be compared before the npos test ends
    // the loop.
    if (equalsIgnoringCase(comparable(rest.substr(0, semicolon)), wanted)) return true;
    if (semicolon == std::string_view::npos) return false;
    rest.remove_prefix(semicolon + 1);
  }
}

PathLineEdit editPathLine(std::string_view line, std::string_view target, std::string* changed) {
  if (!isPathLine(line)) return PathLineEdit::kNotPathLine;
  // Asked before the line end is looked for, so a last line without a line feed still counts when
  // it lists the target.
  if (listsDirectory(line, target)) return PathLineEdit::kAlreadyListed;
  const size_t lineFeed = line.find('\n');
  if (lineFeed == std::string_view::npos) return PathLineEdit::kNoLineEnd;
  // The word PATH stops this walk at the latest.
  size_t keep = lineFeed;
  while (keep > 0 && (isPoolSpace(line[keep - 1]) || line[keep - 1] == ';')) --keep;
  // The kept text, one ";", the target and one line feed. For "PATH=;; \n" and C:\ZOZUZAV that is
  // 5 + 1 + 10 + 1 = 17.
  const size_t length = keep + 1 + target.size() + 1;
  if (length > static_cast<size_t>(kMaxAutoExecLine)) return PathLineEdit::kTooLong;
  changed->assign(line.substr(0, keep));
  changed->append(";").append(target).append("\n");
  return PathLineEdit::kChanged;
}

}  // namespace quillon
