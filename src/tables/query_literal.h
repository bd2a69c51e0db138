#pragma once
// A text a user typed as a string literal of the expression language, for
// queries built from values (an account, a vehicle, a charge code). The
// delimiter is chosen to keep the expression what it says: "…" unless the
// text holds a double quote, else '…' unless it holds a single quote, else
// […] unless it holds "]". A text that holds all three cannot be written
// as a literal.

#include <string>
#include <string_view>

namespace quillon {

// The literal, delimiters included; "" when no delimiter can enclose text.
std::string StringLiteral(std::string_view text);

// The literal of text cut to width and blank-padded to it, as a character
// column of that width holds it; "" as above (what was cut does not count).
std::string ColumnLiteral(std::string_view text, size_t width);

}  // namespace quillon
