#pragma once
// Numbers as text: reading field text and VAL() arguments, and the fixed
// width text of STR() and STRZERO().

#include <string>
#include <string_view>

namespace quillon {

// VAL(): skips leading blanks, then reads an optional sign, digits with an
// optional '.', and an optional exponent ("1e3"); it stops at the first byte
// it cannot use ("12abc" = 12, "  1,234" = 1) and gives 0 when no digit
// comes first ("abc", "-", "$5", ""). The value of a numeric field's text
// is read the same way (a blank field is 0).
double numberFromText(std::string_view text);

// STR(value, length, decimals): the value rounded to `decimals` places
// (round-half-even on the binary value, as printf does) and right-aligned
// in `length` bytes; a value that does not fit (and NaN or infinity) gives
// `length` asterisks. length <= 0 gives "". Writes into *out.
void formatStr(double value, int length, int decimals, std::string* out);

// STRZERO(): as STR(), with zeros in place of the leading blanks; the sign
// of a negative number comes first ("-005").
void formatStrZero(double value, int length, int decimals, std::string* out);

}  // namespace quillon
