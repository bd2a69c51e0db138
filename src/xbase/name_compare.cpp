#include "xbase/name_compare.h"

namespace quillon {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

bool namesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

std::string upperName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = upper(c);
  return out;
}

}  // namespace quillon
