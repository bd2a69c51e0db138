/*
 * Turns a typed card-file name into the filter expression for a list: the name is normalised
 * first, then padded and quoted by ColumnLiteral.
 */
#include "apps/card2/card_file_query.h"

#include "apps/card2/card2.h"
#include "tables/query_literal.h"

namespace quillon {

std::string CardFileName(std::string_view name) {
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // The cut comes before the trailing trim, so a blank left at the edge of the cut goes too.
  std::string out(name.substr(first, Card2::kCardFileWidth));
  out.erase(out.find_last_not_of(" \t") + 1);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string CardFileQuery(std::string_view name) {
  const std::string literal = ColumnLiteral(CardFileName(name), Card2::kCardFileWidth);
  if (literal.empty()) return {};
  return "CRDFILE=" + literal + ".OR.CRDFILE=" + ColumnLiteral("", Card2::kCardFileWidth);
}

}  // namespace quillon
