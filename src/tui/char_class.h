#pragma once
// CharClass: a set of the character codes 0 to 127, as eight 16-bit words
// (bit c mod 16 of word c div 16). The input positions of entry templates
// use it to decide which characters they accept.
//
// Codes 128 to 255 are never members: contains() refuses them and a class
// text ignores them (a range is cut at 127), so no code reaches outside the
// eight words.

#include <cstdint>
#include <string_view>

namespace quillon {

class CharClass {
 public:
  static constexpr int kCodes = 128;

  // The empty set.
  CharClass() = default;

  // Builds the set from a class text (what stands between the brackets of a
  // template, commas already removed): a leading "^" inverts the class; a
  // backslash takes the next character literally (it cannot start a range);
  // "a-z" is the inclusive range (a backslash before its end is skipped);
  // any other character stands for itself. Replaces the previous contents.
  void compile(std::string_view text);

  bool contains(uint8_t c) const {
    return c < kCodes && (words_[c >> 4] & (1u << (c & 15))) != 0;
  }
  void add(uint8_t c);
  void remove(uint8_t c);
  // The inclusive range lo..hi, cut at 127; empty when lo > hi.
  void addRange(uint8_t lo, uint8_t hi);
  void removeRange(uint8_t lo, uint8_t hi);
  void fill();  // all 128 codes

  // Number of members.
  int count() const;

 private:
  uint16_t words_[8] = {};
};

}  // namespace quillon
