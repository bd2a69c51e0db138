/*
 * Converts between doubles and text without reporting errors. Reading marks out the usable bytes
 * by hand and gives from_chars only those; text without a number becomes 0. Writing goes through
 * formatStr, whose result formatStrZero then edits in place.
 */
#include "xbase/expr_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quillon {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double numberFromText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    // The sign is kept apart and applied at the end, since from_chars does not accept a leading
    // '+'.
    negative = text[i] == '-';
    ++i;
  }
  size_t start = i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  double value = 0;
  auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value,
                                   std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the exponent's sign says which.
    bool tiny = false;
    // "1e-400" becomes 0 and "1e400" becomes HUGE_VAL.
    for (size_t k = start; k < i; ++k) {
      if ((text[k] == 'e' || text[k] == 'E') && k + 1 < i &&
          text[k + 1] == '-') {
        tiny = true;
      }
    }
    value = tiny ? 0.0 : HUGE_VAL;
  } else if (ec != std::errc()) {
    value = 0;
  }
  (void)end;
  return negative ? -value : value;
}

void formatStr(double value, int length, int decimals, std::string* out) {
  out->clear();
  if (length <= 0) return;
  if (decimals < 0) decimals = 0;
  if (decimals > length) decimals = length;  // could never fit
  // Values whose integer part alone is too wide skip printf, which would
  // otherwise write hundreds of digits for 1e300.
  if (!std::isfinite(value) ||
      (length < 300 && std::fabs(value) >= std::pow(10.0, length))) {
    out->assign(static_cast<size_t>(length), '*');
    return;
  }
  // A double has at most 309 integer digits, so 320 spare bytes also cover sign, point and
  // terminator, and the output is never cut.
  out->resize(static_cast<size_t>(length) + 320);
  int n = std::snprintf(out->data(), out->size(), "%.*f", decimals, value);
  // Rounding can widen a value that passed the first test: 9.96 with length 3 and 1 decimal prints
  // as "10.0" and becomes "***".
  if (n < 0 || n > length) {
    out->assign(static_cast<size_t>(length), '*');
    return;
  }
  out->resize(static_cast<size_t>(n));
  out->insert(0, static_cast<size_t>(length - n), ' ');
}

void formatStrZero(double value, int length, int decimals, std::string* out) {
  formatStr(value, length, decimals, out);
  size_t first = out->find_first_not_of(' ');
  if (first == std::string::npos || (*out)[first] == '*') return;
  // The digit goes in before the sign because both may be the same byte. For -5 in 4 bytes, "  -5"
  // has first = 2 and becomes "-005"; with first = 0 the sign must be written last to survive.
  if ((*out)[first] == '-') {
    (*out)[first] = '0';
    (*out)[0] = '-';
    for (size_t i = 1; i < first; ++i) (*out)[i] = '0';
  } else {
    for (size_t i = 0; i < first; ++i) (*out)[i] = '0';
  }
}

}  // namespace quillon
