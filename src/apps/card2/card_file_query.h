#pragma once
// The query that shows one card file and the cards of no file:
//
//   CRDFILE="PERSONAL".OR.CRDFILE="        "
//
// the name left-justified and blank-padded to 8 inside a string literal.
// A card-file name is text a user typed, so the literal's delimiter is
// chosen to keep the expression what it says (tables/query_literal.h); a
// name holding ", ' and ] together cannot be written and is refused.

#include <string>
#include <string_view>

namespace quillon {

// The card file a new list shows.
inline constexpr const char* kNotFiled = "NOTFILED";

// The message shown when a name cannot be quoted.
inline constexpr const char* kUnquotableCardFile = "A card file cannot hold \", ' and ] together";

// A name as the card files keep it: without leading blanks, cut to 8
// characters, without trailing blanks, in capitals (a to z).
std::string CardFileName(std::string_view name);

// The query for the (normalised) name; empty when no literal can enclose it.
std::string CardFileQuery(std::string_view name);

}  // namespace quillon
