/*
 * Keeps a set of 128 codes as bits and builds it from a class text. compile() starts from the
 * empty set, or from the full one after a leading "^", then adds or removes each item it reads.
 * Items reach the words through add() and remove(), which ignore codes above 127.
 */
#include "tui/char_class.h"

#include <bit>

namespace quillon {

void CharClass::add(uint8_t c) {
  // 'A' is 65: word 65 >> 4 = 4, bit 65 & 15 = 1.
  if (c < kCodes) words_[c >> 4] = static_cast<uint16_t>(words_[c >> 4] | (1u << (c & 15)));
}

void CharClass::remove(uint8_t c) {
  if (c < kCodes) words_[c >> 4] = static_cast<uint16_t>(words_[c >> 4] & ~(1u << (c & 15)));
}

void CharClass::addRange(uint8_t lo, uint8_t hi) {
  for (int c = lo; c <= hi && c < kCodes; ++c) add(static_cast<uint8_t>(c));
}

void CharClass::removeRange(uint8_t lo, uint8_t hi) {
  for (int c = lo; c <= hi && c < kCodes; ++c) remove(static_cast<uint8_t>(c));
}

void CharClass::fill() {
  for (uint16_t& w : words_) w = 0xFFFF;
}

int CharClass::count() const {
  int n = 0;
  for (uint16_t w : words_) n += std::popcount(w);
  return n;
}

void CharClass::compile(std::string_view text) {
  for (uint16_t& w : words_) w = 0;
  size_t i = 0;
  const bool invert = !text.empty() && text[0] == '^';
  if (invert) {
    fill();
    i = 1;
  }
  auto apply = [&](uint8_t lo, uint8_t hi) {
    if (invert) {
      removeRange(lo, hi);
    } else {
      addRange(lo, hi);
    }
  };
  while (i < text.size()) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    if (c == '\\') {
      if (i + 1 < text.size()) {
        const uint8_t literal = static_cast<uint8_t>(text[i + 1]);
        apply(literal, literal);
      }
      // After a lone backslash at the end this steps past the text, which ends the loop.
      i += 2;
      continue;
    }
    // A dash makes a range only if a character follows it; in "a-" both characters become members.
    if (i + 2 < text.size() && text[i + 1] == '-') {
      size_t end = i + 2;
      // In "0-\9" the end moves on from the backslash to the 9.
      if (text[end] == '\\' && end + 1 < text.size()) ++end;
      apply(c, static_cast<uint8_t>(text[end]));
      i = end + 1;
      continue;
    }
    apply(c, c);
    ++i;
  }
}

}  // namespace quillon
