/*
 * Builds numeric index keys from field text or from a double, reads them back, and turns seek text
 * into key bytes. Both numeric paths first produce right-aligned text and then pass it through one
 * encoding step, so a seek for a number meets the bytes stored for a field holding it. Field text
 * that is not in the expected layout goes through its value instead. No state is kept between
 * calls.
 */
#include "xbase/index_key.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "xbase/date_util.h"
#include "xbase/expr_error.h"
#include "xbase/expr_number.h"

namespace quillon {
namespace {

// Leading blanks become '0'; a negative number's '-' becomes '0' and every
// byte c then becomes 0x5C - c.
void encodeNumericText(char* key, int length) {
  bool negative = false;
  // The scan stops at the first byte that is neither blank nor '-', so only the padding and sign
  // in front of the number are replaced.
  for (int i = 0; i < length && (key[i] == ' ' || key[i] == '-'); ++i) {
    negative = negative || key[i] == '-';
    key[i] = '0';
  }
  if (!negative) return;
  for (int i = 0; i < length; ++i) {
    key[i] = static_cast<char>(0x5C - static_cast<unsigned char>(key[i]));
  }
}

// Right-aligned, fixed decimals, as xBase writers store numeric fields.
bool isWellFormedField(std::string_view text, int decimals) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '-') ++i;
  size_t intDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++intDigits;
  // Without decimals the digits must run to the end of the text, so trailing blanks or a lone '-'
  // fail. With decimals, digits before the '.' are not required.
  if (decimals == 0) return i == text.size() && intDigits > 0;
  if (i >= text.size() || text[i] != '.') return false;
  if (text.size() - i - 1 != static_cast<size_t>(decimals)) return false;
  for (++i; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

void numericFieldKey(std::string_view fieldText, int length, int decimals,
                     char* out) {
  if (fieldText.size() == static_cast<size_t>(length) && isBlank(fieldText)) {
    std::memset(out, '0', length);
    // For length 9 and 2 decimals the '.' goes to index 6, giving "000000.00". The check keeps the
    // index from going below 0.
    if (decimals > 0 && length - decimals - 1 >= 0) {
      out[length - decimals - 1] = '.';
    }
    return;
  }
  // The stored bytes are encoded as they stand, without a trip through double. That is why a
  // stored "-0.00" keeps its negative form here, while numericValueKey would key it as zero.
  if (fieldText.size() == static_cast<size_t>(length) &&
      isWellFormedField(fieldText, decimals)) {
    std::memcpy(out, fieldText.data(), length);
    encodeNumericText(out, length);
    return;
  }
  numericValueKey(numberFromText(fieldText), length, decimals, out);
}

void numericValueKey(double value, int length, int decimals, char* out) {
  if (length <= 0) return;
  if (length > 255) {  // no numeric field is that wide
    std::memset(out, '0', length);
    return;
  }
  if (decimals < 0) decimals = 0;
  // At least one place stays in front of the decimals, which keeps the '.' index below from going
  // negative.
  if (decimals > length - 1) decimals = length > 1 ? length - 1 : 0;
  if (std::isnan(value)) value = 0;
  char buf[600];
  int n = -1;
  // Bounding the value by the width keeps the printed text within buf, at most 255 digits before
  // the '.' and 254 after it. Infinities and larger values skip the print and leave n at -1, which
  // selects the clamp.
  if (std::fabs(value) < std::pow(10.0, length)) {
    n = std::snprintf(buf, sizeof buf, "%*.*f", length, decimals, value);
  }
  // Rounding can also widen a value that passed the first check: 999999.995 at length 9 with 2
  // decimals prints as the ten characters "1000000.00".
  if (n < 0 || n > length) {
    // Too wide: the largest number of that sign that fits.
    bool negative = value < 0;
    std::memset(buf, '9', length);
    if (negative) buf[0] = '-';
    if (decimals > 0) buf[length - decimals - 1] = '.';
  } else {
    // A negative zero after rounding ("-0.00") keys as zero.
    bool nonZero = false;
    for (int i = 0; i < length; ++i) {
      nonZero = nonZero || (buf[i] >= '1' && buf[i] <= '9');
    }
    // -0.001 with 2 decimals prints as "-0.00". Blanking the '-' keeps encodeNumericText from
    // treating it as negative.
    if (!nonZero) {
      for (int i = 0; i < length; ++i) {
        if (buf[i] == '-') buf[i] = ' ';
      }
    }
  }
  std::memcpy(out, buf, length);
  encodeNumericText(out, length);
}

double numericKeyValue(std::string_view key) {
  // A negative number's key starts with ',', because its first byte was made '0' and 0x5C - '0' is
  // ','. The same subtraction undoes itself, but the sign is lost in the text and is put back by
  // negating: ",,,,+%.*'" becomes "000017.25" and then -17.25.
  if (key.empty() || key[0] != ',') return numberFromText(key);
  std::string plain(key);
  for (char& c : plain) {
    c = static_cast<char>(0x5C - static_cast<unsigned char>(c));
  }
  return -numberFromText(plain);
}

int seekKeyText(char keyType, int keyLength, int keyDecimals,
                std::string_view value, std::string* out) {
  // Cleared first, so each refusal below leaves the output empty.
  out->clear();
  switch (keyType) {
    case 'C':
    case 'L':
      out->assign(value.substr(0, static_cast<size_t>(keyLength)));
      return kExprOk;
    case 'N': {
      size_t b = value.find_first_not_of(' ');
      size_t e = value.find_last_not_of(' ');
      std::string_view t = b == std::string_view::npos
                               ? std::string_view()
                               : value.substr(b, e - b + 1);
      // The whole text must be one number; "12abc" is no seek value.
      size_t i = 0;
      if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
      size_t digits = 0;
      bool dot = false;
      for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
          ++digits;
        } else if (t[i] == '.' && !dot) {
          dot = true;
        } else {
          return kExprTypeSub;
        }
      }
      // A sign or '.' alone is refused, while blank text passes and keys as 0.
      if (!t.empty() && digits == 0) return kExprTypeSub;
      // Checked before the resize, where a negative length would turn into a huge size.
      if (keyLength <= 0 || keyLength > 255) return kExprTypeSub;
      out->resize(static_cast<size_t>(keyLength));
      numericValueKey(numberFromText(t), keyLength, keyDecimals, out->data());
      return kExprOk;
    }
    case 'D': {
      // This must come before the trimming: with no non-blank byte, b would be npos and substr
      // would throw.
      if (isBlank(value)) {
        out->assign(8, ' ');
        return kExprOk;
      }
      size_t b = value.find_first_not_of(' ');
      size_t e = value.find_last_not_of(' ');
      std::string_view t = value.substr(b, e - b + 1);
      if (julianFromDtos(t) <= 0) return kExprTypeSub;
      out->assign(t);
      return kExprOk;
    }
    default:
      return kExprTypeSub;
  }
}

}  // namespace quillon
