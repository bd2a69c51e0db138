/*
 * Makes texts for the installer and keeps them alive in one deque. Each operation builds a
 * std::string and hands it to keep(), which moves it into the pool and answers a view of the
 * stored copy. Running out of memory is answered with the same empty text as an empty result, so a
 * caller cannot tell the two apart.
 */
#include "install/string_pool.h"

#include <new>

namespace quillon {

namespace {
// Views a literal, so data() is not null and points at a NUL; a default string_view would have a
// null data().
constexpr std::string_view kEmpty = "";
}  // namespace

bool isPoolSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view StringPool::keep(std::string text) {
  if (text.empty()) return kEmpty;
  try {
    return texts_.emplace_back(std::move(text));
  } catch (const std::bad_alloc&) {
    return kEmpty;
  }
}

std::string_view StringPool::trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isPoolSpace(text[begin])) ++begin;
  while (end > begin && isPoolSpace(text[end - 1])) --end;
  try {
    // The copy is made before keep() is entered, so its bad_alloc has to be caught here.
    return keep(std::string(text.substr(begin, end - begin)));
  } catch (const std::bad_alloc&) {
    return kEmpty;
  }
}

std::string_view StringPool::concat(std::string_view a, std::string_view b) {
  try {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return keep(std::move(s));
  } catch (const std::bad_alloc&) {
    return kEmpty;
  }
}

// The trimmed parts are pooled as well: joining two non-blank texts adds three entries to size().
std::string_view StringPool::join(std::string_view a, std::string_view b) {
  std::string_view ta = trim(a);
  std::string_view tb = trim(b);
  if (ta.empty()) return tb;
  if (tb.empty()) return ta;
  try {
    std::string s;
    s.reserve(ta.size() + 1 + tb.size());
    s.append(ta).append(" ").append(tb);
    return keep(std::move(s));
  } catch (const std::bad_alloc&) {
    return kEmpty;
  }
}

std::string_view StringPool::padLeft(std::string_view text, int width, char fill) {
  // Must come before the cast, which would turn a negative width into a huge size.
  if (width <= 0) return kEmpty;
  const size_t w = static_cast<size_t>(width);
  try {
    // Cuts at the front: "12345" with width 3 starts at index 2 and gives "345".
    if (text.size() >= w) return keep(std::string(text.substr(text.size() - w)));
    return keep(std::string(w - text.size(), fill).append(text));
  } catch (const std::bad_alloc&) {
    return kEmpty;
  }
}

std::string_view StringPool::padRight(std::string_view text, int width, char fill) {
  if (width <= 0) return kEmpty;
  const size_t w = static_cast<size_t>(width);
  try {
    if (text.size() >= w) return keep(std::string(text.substr(0, w)));
    return keep(std::string(text).append(w - text.size(), fill));
  } catch (const std::bad_alloc&) {
    return kEmpty;
  }
}

}  // namespace quillon
