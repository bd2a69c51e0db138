/*
 * Turns one evaluated value, or raw code page 437 bytes, into a single line of UTF-8. valueText
 * picks a form by the value's type and hands stored text to escapedText, which escapes control
 * codes first and converts to UTF-8 last.
 */
#include "dbftool/value_text.h"

#include <cstdio>

#include "dbftool/cp437_text.h"
#include "xbase/date_util.h"

namespace quillon {

std::string escapedText(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    // A plain char may be signed; unconverted, a byte such as 0x80 would be negative and pass for
    // a control code.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  return cp437ToUtf8(out);
}

namespace {

std::string_view trimmed(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::string valueText(const Value& value) {
  switch (value.type) {
    case ValueType::kCharacter:
      return escapedText(value.text);
    case ValueType::kNumeric: {
      if (value.fromField) return std::string(trimmed(value.text));
      char buf[64];
      // Negative zero equals 0, so it prints as "0", not "-0".
      std::snprintf(buf, sizeof buf, "%.15g", value.number == 0 ? 0.0 : value.number);
      return buf;
    }
    case ValueType::kDate: {
      // A date field holding something else is shown as it stands.
      if (value.fromField && value.julian == kInvalidJulian) return escapedText(trimmed(value.text));
      if (value.julian <= 0) return "";
      // Eight characters without a terminator, so the string is built by length.
      char buf[8];
      dtosFromJulian(value.julian, buf);
      return std::string(buf, 8);
    }
    case ValueType::kLogical:
      return value.logical ? "T" : "F";
  }
  return "";
}

}  // namespace quillon
