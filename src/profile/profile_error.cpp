/*
 * Builds the texts of three kinds of report as plain strings and leaves showing them to the
 * caller. Each text starts with the quoted file name and grows by appending; null names become
 * empty first, because appending a null pointer to a std::string is undefined. The report on
 * unread lines gets its wording from two helpers, one for the cause and one for what became of the
 * line.
 */
#include "profile/profile_error.h"

#include <cstring>

namespace quillon {

std::string profileErrorText(const char* file, const char* section, const char* entry,
                             const char* reason) {
  auto text = [](const char* s) { return s ? s : ""; };
  std::string out = "File=\"";
  out += text(file);
  out += "\", Section=\"";
  out += text(section);
  out += "\", Entry=\"";
  out += text(entry);
  out += "\", ";
  out += text(reason);
  return out;
}

namespace {

const char* whatIsWrong(UnreadProfileLine::Why why) {
  switch (why) {
    case UnreadProfileLine::Why::kNotALine:
      return "not an entry, comment or section header";
    case UnreadProfileLine::Why::kNoBracket:
      return "section header without \"]\"";
    case UnreadProfileLine::Why::kNulByte:
      return "NUL byte in the line";
    case UnreadProfileLine::Why::kEndMark:
      return "Ctrl-Z ends the text";
  }
  // Covers a value that matches no case, so that each path returns a text.
  return "not read";
}

const char* whatBecameOfIt(const UnreadProfileLine& line) {
  // Tested before the header flag, because an end mark concerns everything after it and not a
  // single line or section.
  if (line.why == UnreadProfileLine::Why::kEndMark) return "what follows is kept, not read";
  return line.header ? "kept as it stands with its lines, not used" : "kept as it stands, not used";
}

}  // namespace

std::string unreadLinesText(const char* file, const std::vector<UnreadProfileLine>& lines) {
  if (lines.empty()) return {};
  const UnreadProfileLine& first = lines.front();
  std::string out = "File=\"";
  out += file ? file : "";
  out += "\", Line=" + std::to_string(first.line) + ", ";
  out += whatIsWrong(first.why);
  out += ": ";
  out += whatBecameOfIt(first);
  if (lines.size() > 1) {
    // The first line is named already, so three unread lines give "(and 2 more lines not read)".
    const size_t more = lines.size() - 1;
    out += " (and " + std::to_string(more) + (more == 1 ? " more line" : " more lines") +
           " not read)";
  }
  return out;
}

std::string profileSaveErrorText(const char* file, int error, bool notReadWhole) {
  std::string out = "File=\"";
  out += file ? file : "";
  out += "\", not saved: ";
  if (notReadWhole) {
    out += "it could not be read to its end (";
    out += std::strerror(error);
    out += "), and saving it would lose the rest";
    return out;
  }
  out += std::strerror(error);
  out += ". Settings changed now last until the program ends, unless a later change can be saved";
  return out;
}

}  // namespace quillon
