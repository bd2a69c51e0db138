#include "apps/checkbook/account_query.h"

#include "tables/query_literal.h"

namespace quillon {
namespace {

// The identifier cut to the width and blank-padded to it.
std::string padded(std::string_view id) {
  std::string text(id.substr(0, kAccountIdWidth));
  text.resize(static_cast<size_t>(kAccountIdWidth), ' ');
  return text;
}

}  // namespace

bool AccountQueryPossible(std::string_view id) { return !StringLiteral(padded(id)).empty(); }

std::string AccountQuery(std::string_view id) {
  const std::string literal = StringLiteral(padded(id));
  return literal.empty() ? std::string() : "ACCOUNT_ID=" + literal;
}

}  // namespace quillon
