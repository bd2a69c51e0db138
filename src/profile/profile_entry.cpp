/*
 * Holds the texts of one profile line and the parser that fills them. The parser scans once from
 * left to right: key, "=", value, comment. Keys, values and comments pass through copyOf, which
 * makes an empty text absent, so callers need to test only for null.
 */
#include "profile/profile_entry.h"

namespace quillon {

ProfileEntry::ProfileEntry(const char* key, const char* value, const char* comment)
    : key_(copyOf(key)), value_(copyOf(value)), comment_(copyOf(comment)) {}

// Bypasses copyOf, so that the line is stored as given; the view's length carries NUL bytes along.
ProfileEntry ProfileEntry::unreadLine(std::string_view text) {
  ProfileEntry entry;
  entry.unread_ = std::string(text);
  return entry;
}

std::optional<std::string> ProfileEntry::copyOf(const char* s) {
  if (!s || !*s) return std::nullopt;
  return std::string(s);
}

std::optional<std::string> ProfileEntry::copyOf(std::string_view s) {
  if (s.empty()) return std::nullopt;
  return std::string(s);
}

// Plain comparisons keep the format independent of the locale, which isspace would not.
bool isProfileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isProfileKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The result points into the caller's text and must not outlive it. Text of blanks alone gives an
// empty view, as end stops at begin.
std::string_view trimProfileSpace(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && isProfileSpace(text[begin])) ++begin;
  size_t end = text.size();
  while (end > begin && isProfileSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

ProfileEntry parseProfileLine(std::string_view text) {
  ProfileEntry entry;
  const size_t n = text.size();
  size_t p = 0;
  while (p < n && isProfileKeyChar(text[p])) ++p;
  const size_t keyEnd = p;
  while (p < n && isProfileSpace(text[p])) ++p;

  // In "KE Y=v" the key run stops after KE, and the next character past the blank is Y, so this is
  // no entry.
  if (p >= n || text[p] != '=') {
    // Not an entry: a comment when the text starts with ";".
    std::string_view trimmed = trimProfileSpace(text);
    if (!trimmed.empty() && trimmed.front() == ';') entry.comment_ = ProfileEntry::copyOf(trimmed);
    return entry;
  }
  // keyEnd was taken before the blanks were skipped, so "KEY =" gives KEY. With "=v" it is 0 and
  // the key stays absent.
  entry.key_ = ProfileEntry::copyOf(text.substr(0, keyEnd));
  ++p;
  while (p < n && isProfileSpace(text[p])) ++p;

  size_t rest = p;
  if (p < n && text[p] != ';') {
    const char c = text[p];
    if (c == '"' || c == '\'') {
      // Only the same quote character closes the value, so the other kind can stand inside it.
      const size_t close = text.find(c, p + 1);
      if (close == std::string_view::npos) return entry;  // no closing quote: no value
      entry.value_ = ProfileEntry::copyOf(text.substr(p + 1, close - p - 1));
      rest = close + 1;
    } else {
      size_t end = p;
      while (end < n && !isProfileSpace(text[end]) && text[end] != ';') ++end;
      entry.value_ = ProfileEntry::copyOf(text.substr(p, end - p));
      rest = end;
    }
  }
  // Only the first character of the tail is looked at: after "a" in quotes, the tail junk ;c loses
  // its comment too.
  std::string_view tail = trimProfileSpace(text.substr(rest));
  if (!tail.empty() && tail.front() == ';') entry.comment_ = ProfileEntry::copyOf(tail);
  return entry;
}

}  // namespace quillon
