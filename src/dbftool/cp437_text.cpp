/*
 * Converts between code page 437 and UTF-8 one character at a time, with ASCII passed through in
 * both directions. The way back decodes and validates each UTF-8 sequence before looking it up,
 * and stops at the first character that fails, leaving the part converted so far in the output.
 */
#include "dbftool/cp437_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace quillon {
namespace {

// Decodes one character at text[*i] and advances *i; false on a malformed,
// overlong or surrogate sequence.
bool nextUtf8(std::string_view text, size_t* i, char32_t* u) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t b = byte(*i);
  int extra = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (b < 0x80) {
    *u = b;
    ++*i;
    return true;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1, value = b & 0x1F, minimum = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, value = b & 0x0F, minimum = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, value = b & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  // The last byte of the sequence is at *i + extra, which must lie inside the text before the loop
  // reads it.
  if (*i + extra >= text.size()) return false;  // cut short
  for (int k = 1; k <= extra; ++k) {
    uint8_t c = byte(*i + k);
    if ((c & 0xC0) != 0x80) return false;
    // Each further byte adds 6 bits: C3 BC gives 3, then (3 << 6) | 0x3C = 0xFC.
    value = (value << 6) | (c & 0x3F);
  }
  // The minimum refuses overlong forms: C0 A0 decodes to 0x20, below the 0x80 that two bytes must
  // reach.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return false;
  }
  *i += extra + 1;
  *u = value;
  return true;
}

}  // namespace

std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // ASCII stays as it is, control codes included (cp437Utf8 gives their glyphs).
    if (static_cast<uint8_t>(ch) < 0x80) {
      out.push_back(ch);
    } else {
      out.append(cp437Utf8(static_cast<uint8_t>(ch)));
    }
  }
  return out;
}

bool utf8ToCp437(std::string_view text, std::string* out, std::string* why) {
  out->clear();
  out->reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t u = 0;
    if (!nextUtf8(text, &i, &u)) {
      *why = "invalid UTF-8";
      return false;
    }
    if (u < 0x80) {
      out->push_back(static_cast<char>(u));
      continue;
    }
    int c = unicodeToCp437(u);
    if (c < 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "character U+%04X has no code page 437 form",
                    static_cast<unsigned>(u));
      *why = buf;
      return false;
    }
    out->push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace quillon
