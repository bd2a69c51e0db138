#pragma once
// One line of a profile section: a key with its value, a comment, or both.
//
// Every text is an owned copy or absent (null); an empty text is never kept:
// setting a key, value or comment to "" stores null.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

class ProfileEntry {
 public:
  // Copies of the texts given; null or "" stores null.
  ProfileEntry(const char* key, const char* value, const char* comment);

  const char* key() const { return text(key_); }
  const char* value() const { return text(value_); }
  const char* comment() const { return text(comment_); }

  // Replaces the value with a copy of `value` (null or "" removes it).
  void setValue(const char* value) { value_ = copyOf(value); }

  // A line with no key is a comment-only line.
  bool isCommentOnly() const { return !key_; }

  // A line the loader could not read, kept byte for byte (NUL bytes
  // included) so that a save writes it back as it stands. It has no key,
  // value or comment, and the profile's walk of a section passes it by.
  static ProfileEntry unreadLine(std::string_view text);
  bool isUnread() const { return unread_.has_value(); }
  std::string_view unreadText() const { return unread_ ? std::string_view(*unread_) : ""; }

 private:
  friend class ProfileSection;
  friend ProfileEntry parseProfileLine(std::string_view text);
  ProfileEntry() = default;

  static std::optional<std::string> copyOf(const char* s);
  static std::optional<std::string> copyOf(std::string_view s);
  static const char* text(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }

  std::optional<std::string> key_;
  std::optional<std::string> value_;
  std::optional<std::string> comment_;
  std::optional<std::string> unread_;
  size_t position_ = 0;  // index in its section, set when it is appended
};

// Character classes of the profile format (ASCII only).
bool isProfileSpace(char c);  // space, tab, CR, LF, vertical tab, form feed
bool isProfileKeyChar(char c);  // A-Z, a-z, 0-9, _
// `text` without leading and trailing profile whitespace.
std::string_view trimProfileSpace(std::string_view text);

// Parses one entry line:
//   KEY = value ; comment       the value runs to whitespace, ";" or the end
//   KEY = "any text" ; comment  quoted with " or ', taken literally
//   ; comment                   a comment-only line
// The key is the leading key characters, possibly followed by whitespace,
// before "=". Text after the value that does not start with ";" is ignored; a
// quoted value without its closing quote leaves the entry without a value
// (and the rest of the line is not examined). A text that is neither an entry
// nor a comment gives an entry with no key and no comment, which callers
// discard.
ProfileEntry parseProfileLine(std::string_view text);

}  // namespace quillon
