#pragma once
// Key text as Clipper index (.NTX) files hold it, and the conversion of a
// user's seek value into that text.
//
// Character keys: the value blank-padded (or cut) to the key length, compared
// byte by byte, unsigned. Date keys: "CCYYMMDD", a blank date is 8 blanks.
// Numeric keys: the number right-aligned with fixed decimals in the key
// length, its leading blanks turned into '0'. A negative number also has its
// '-' turned into '0', and then every byte c becomes 0x5C - c (digits map to
// ',' .. '#', '.' stays), so that negatives sort first and in reverse:
// "    -17.25" -> ",,,,,+%.*'". A blank numeric field keys as zero, all '0'
// with the '.' in place. Keys of computed numbers are 17 long, 2 decimals.

#include <string>
#include <string_view>

namespace quillon {

inline constexpr int kComputedKeyLength = 17;
inline constexpr int kComputedKeyDecimals = 2;

// The key of a numeric field's stored text (right-aligned, fixed decimals,
// or blank). Text that is not such a number is reformatted from its value.
// REQUIRES: out has room for `length` bytes.
void numericFieldKey(std::string_view fieldText, int length, int decimals,
                     char* out);
// The key of a number in `length` bytes with `decimals` decimals. Numbers
// too large for the width give the largest key of their sign; NaN keys as 0.
// REQUIRES: out has room for `length` bytes; length <= 255.
void numericValueKey(double value, int length, int decimals, char* out);
// The number a numeric key stands for (the inverse of the two above).
double numericKeyValue(std::string_view key);

// Turns a user's seek value into key text for a tag of the given key type
// ('C', 'N', 'D' or 'L'), key length and decimals:
//   C, L: the value itself, cut to the key length but not padded, so a
//         shorter value seeks the first key that begins with it;
//   N:    the value read as a number ("  -17.25", "12", "" = 0), encoded;
//   D:    "CCYYMMDD" (8 digits of a real date) or blank for the blank date.
// Returns 0, or kExprTypeSub when the value cannot be a key of that type.
int seekKeyText(char keyType, int keyLength, int keyDecimals,
                std::string_view value, std::string* out);

}  // namespace quillon
