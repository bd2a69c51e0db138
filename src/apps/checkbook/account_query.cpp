/*
 * Builds the account filter around ColumnLiteral, whose empty result means that no delimiter fits
 * and is passed on as an empty query.
 */
#include "apps/checkbook/account_query.h"

#include "tables/query_literal.h"

namespace quillon {

bool AccountQueryPossible(std::string_view id) {
  return !ColumnLiteral(id, kAccountIdWidth).empty();
}

std::string AccountQuery(std::string_view id) {
  const std::string literal = ColumnLiteral(id, kAccountIdWidth);
  return literal.empty() ? std::string() : "ACCOUNT_ID=" + literal;
}

}  // namespace quillon
