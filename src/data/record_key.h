#pragma once
// Record keys: 8 base-36 digits, "0" to "9" then "A" to "Z", as the
// KEYTHIS column of keyed tables holds them.

#include <string>
#include <string_view>

namespace quillon {

inline constexpr int kRecordKeyWidth = 8;
inline constexpr std::string_view kFirstRecordKey = "00000000";

// Exactly 8 characters, each a digit or an upper-case letter.
bool IsRecordKey(std::string_view key);

// The key one greater: from the last character, "9" becomes "A" and "Z"
// becomes "0" with a carry to the character before; a carry out of the
// first character is dropped, so "ZZZZZZZZ" is followed by "00000000".
// REQUIRES: IsRecordKey(key).
std::string NextRecordKey(std::string_view key);

}  // namespace quillon
