#pragma once
// The query that restricts the transaction list to one account:
//
//   ACCOUNT_ID="BANK        "
//
// the identifier cut to 12 characters, left-justified and blank-padded to
// 12 inside a string literal whose delimiter the identifier does not hold
// (tables/query_literal.h). An identifier that holds ", ' and ] together
// cannot be written as a literal and is refused.

#include <string>
#include <string_view>

namespace quillon {

inline constexpr int kAccountIdWidth = 12;

// The message shown when an identifier cannot be quoted.
inline constexpr const char* kUnquotableAccountId =
    "Account-Id cannot hold \", ' and ] together";

// False when no delimiter can enclose the (cut) identifier.
bool AccountQueryPossible(std::string_view id);

// The query for the account; empty when AccountQueryPossible is false.
std::string AccountQuery(std::string_view id);

}  // namespace quillon
