#pragma once
// The "FIELDS" view setting: the display fields of a record list as field
// numbers (1-based positions in the record object's field list), separated
// by commas: number { "," number }.
//
// Reading: each item is read as a decimal integer: leading blanks skipped,
// an optional sign, then digits up to the first other character; anything
// after the digits up to the next comma is ignored. An item without digits
// reads as 0, and a value holding an item that reads as 0 (an empty item,
// a leading, doubled or trailing comma, text, or "0") is refused.
//
// Writing: "%d" per field, joined by ","; a number is appended only while
// the text stays shorter than 80 characters, so the one that would reach
// 80 and all after it are left out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

inline constexpr size_t kMaxFieldsText = 80;

// The numbers of text, in order; false (numbers emptied) when an item
// reads as 0. A number beyond the 16-bit range is kept as 0x7FFF or
// -0x8000, which names no field.
bool parseSavedFields(std::string_view text, std::vector<int16_t>* numbers);
// The text for numbers, shorter than 80 characters.
std::string formatSavedFields(const std::vector<int16_t>& numbers);

}  // namespace quillon
