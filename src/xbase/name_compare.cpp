/*
 * Compares and recases names byte by byte, touching ASCII letters alone, so the result does not
 * depend on the locale.
 */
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

bool lowerCaseExtension(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  // The dot must follow the last slash, or the folder in "data.d/FILE" would pass for an
  // extension.
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash) &&
         dot + 1 < path.size() && path[dot + 1] >= 'a' && path[dot + 1] <= 'z';
}

std::string extensionLike(std::string_view path, std::string_view extension) {
  std::string ext = upperName(extension);
  // The first letter decides for the whole extension: "t.dBF" with "DBT" gives "dbt".
  if (lowerCaseExtension(path)) {
    for (char& c : ext) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  return ext;
}

}  // namespace quillon
