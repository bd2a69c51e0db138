/*
 * Converts a list of field numbers to and from comma-separated text. Reading is all or nothing: a
 * single item that reads as 0 discards the numbers before it. Writing stops at the first number
 * that does not fit.
 */
#include "tables/saved_fields.h"

#include <algorithm>
#include <cstdint>

namespace quillon {

namespace {

// One item as a decimal integer; 0 when it holds no digits.
int16_t readItem(std::string_view item) {
  size_t at = 0;
  while (at < item.size() && (item[at] == ' ' || item[at] == '\t')) ++at;
  bool negative = false;
  if (at < item.size() && (item[at] == '+' || item[at] == '-')) negative = item[at++] == '-';
  int64_t value = 0;
  // The cap applies after each digit, so the 64-bit product cannot overflow however long the run
  // of digits is.
  for (; at < item.size() && item[at] >= '0' && item[at] <= '9'; ++at) {
    // Beyond the 16-bit range the exact value no longer matters.
    value = std::min<int64_t>(value * 10 + (item[at] - '0'), INT32_MAX);
  }
  if (negative) value = -value;
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

bool parseSavedFields(std::string_view text, std::vector<int16_t>* numbers) {
  numbers->clear();
  numbers->reserve(10);
  size_t at = 0;
  for (;;) {
    const size_t comma = text.find(',', at);
    const int16_t number =
        readItem(text.substr(at, comma == std::string_view::npos ? text.npos : comma - at));
    if (number == 0) {
      numbers->clear();
      return false;
    }
    numbers->push_back(number);
    // Tested after the item is read, so "1,2," goes round once more, reads an empty item and is
    // refused.
    if (comma == std::string_view::npos) return true;
    at = comma + 1;
  }
}

std::string formatSavedFields(const std::vector<int16_t>& numbers) {
  std::string text;
  for (int16_t number : numbers) {
    std::string longer = text;
    if (!longer.empty()) longer += ',';
    longer += std::to_string(number);
    // The length is tested on a copy, so text never ends in a cut number or a stray comma.
    if (longer.size() >= kMaxFieldsText) break;
    text = std::move(longer);
  }
  return text;
}

}  // namespace quillon
