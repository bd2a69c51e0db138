/*
 * Checks and counts up record keys directly as text, without turning them into numbers.
 */
#include "data/record_key.h"

namespace quillon {
namespace {
bool isKeyDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }
}  // namespace

bool IsRecordKey(std::string_view key) {
  if (key.size() != static_cast<size_t>(kRecordKeyWidth)) return false;
  for (char c : key) {
    if (!isKeyDigit(c)) return false;
  }
  return true;
}

std::string NextRecordKey(std::string_view key) {
  std::string next(key);
  for (size_t i = next.size(); i-- > 0;) {
    char& c = next[i];
    if (c == 'Z') {
      c = '0';  // and carry
      continue;
    }
    // The step from 9 to A is a case of its own because other characters lie between them in
    // ASCII.
    c = c == '9' ? 'A' : static_cast<char>(c + 1);
    break;
  }
  return next;
}

}  // namespace quillon
