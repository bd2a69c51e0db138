#pragma once
// StringPool: the installer's scratch texts for messages and command lines.
//
// Every operation answers a new text that the pool owns; all of them are
// freed together when the pool is destroyed (a step makes one on entry and
// drops it on exit). A result that would be empty, or that cannot be
// allocated, is a shared empty text that is not pooled. Answers stay valid,
// unchanged, for the life of the pool and are NUL-terminated
// (result.data()[result.size()] == '\0').
//
// Whitespace is space, tab, carriage return, line feed, vertical tab and
// form feed.

#include <deque>
#include <string>
#include <string_view>

namespace quillon {

class StringPool {
 public:
  StringPool() = default;
  StringPool(const StringPool&) = delete;
  StringPool& operator=(const StringPool&) = delete;

  // text without leading and trailing whitespace.
  std::string_view trim(std::string_view text);
  // a followed by b.
  std::string_view concat(std::string_view a, std::string_view b);
  // Both trimmed; "a b" when both are non-empty, otherwise the non-empty one.
  std::string_view join(std::string_view a, std::string_view b);
  // width characters: fill in front of a shorter text, the last width
  // characters of a longer one.
  std::string_view padLeft(std::string_view text, int width, char fill);
  // width characters: fill after a shorter text, the first width characters
  // of a longer one.
  std::string_view padRight(std::string_view text, int width, char fill);

  // Texts the pool holds (the shared empty text is not counted).
  size_t size() const { return texts_.size(); }

 private:
  std::string_view keep(std::string text);

  // A deque never moves its elements, so the answered views stay valid.
  std::deque<std::string> texts_;
};

// True for the six whitespace characters above.
bool isPoolSpace(char c);

}  // namespace quillon
