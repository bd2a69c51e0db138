#pragma once
// Counts in dbftool's messages, in the singular for one: "1 record",
// "2 records", "0 records".

#include <concepts>
#include <string>
#include <string_view>

namespace quillon {

// The count and its noun (whose plural takes an "s": "tag", "more problem").
template <std::integral Count>
std::string counted(Count count, std::string_view noun) {
  std::string text = std::to_string(count);
  text += ' ';
  text += noun;
  if (count != 1) text += 's';
  return text;
}

// The verb that goes with the count: "1 row was", "2 rows were".
template <std::integral Count>
const char* wasOrWere(Count count) {
  return count == 1 ? "was" : "were";
}

}  // namespace quillon
