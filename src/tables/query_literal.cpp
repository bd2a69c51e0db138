/*
 * Quotes a text for the expression language without escaping, by taking a delimiter pair whose
 * closing character the text lacks.
 */
#include "tables/query_literal.h"

namespace quillon {

namespace {
// Opening and closing delimiters, in order of preference.
constexpr char kDelimiters[][2] = {{'"', '"'}, {'\'', '\''}, {'[', ']'}};
}  // namespace

std::string StringLiteral(std::string_view text) {
  for (const auto& d : kDelimiters) {
    // Only the closing character matters, so a "[" inside brackets is fine.
    if (text.find(d[1]) != std::string_view::npos) continue;
    std::string literal(1, d[0]);
    literal += text;
    literal += d[1];
    return literal;
  }
  return {};
}

std::string ColumnLiteral(std::string_view text, size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return StringLiteral(padded);
}

}  // namespace quillon
