/*
 * Turns numbers into fixed-width decimal text and back, leaving storage and change tracking to the
 * fixed-text base. Text input is first read as a number and then takes the same path as a double,
 * so both end in one stored form.
 */
#include "data/decimal_data_field.h"

#include <cstring>
#include <string>

#include "data/data_result.h"
#include "xbase/expr_number.h"

namespace quillon {
namespace {
// Two places are kept for the point and one digit before it: width 4 allows two decimals ("1.00")
// but not three.
bool fits(int16_t width, int16_t decimals) {
  return width > 1 && width < 20 && decimals >= 0 && width - 2 >= decimals;
}
}  // namespace

DecimalDataField::DecimalDataField(int16_t groupNumber, int16_t fieldNumber, int16_t width,
                                   int16_t decimals, bool readOnly)
    : InlineTextDataField(groupNumber, fieldNumber, readOnly, nullptr,
                          fits(width, decimals) ? width : 0),
      decimals_(decimals) {}

bool DecimalDataField::isA(std::string_view name) const {
  return name == "DecimalDataField" || FixedTextDataField::isA(name);
}

int16_t DecimalDataField::SetString(const char* text) {
  if (!HasBuffer()) return kErrNoBuffer;
  if (text == nullptr || text[std::strspn(text, " ")] == '\0') {
    return FixedTextDataField::SetString(nullptr);
  }
  return SetDouble(numberFromText(text));
}

int16_t DecimalDataField::SetDouble(double value) {
  if (!HasBuffer()) return kErrNoBuffer;
  std::string text;
  formatStr(value, Length(), decimals_, &text);
  // Checked before the base is called, so a number that does not fit leaves the buffer and the
  // changed flag as they were.
  if (text.empty() || text[0] == '*') return kErrTooLong;
  return FixedTextDataField::SetString(text.c_str());
}

double DecimalDataField::AsDouble() const {
  if (!HasBuffer()) return 0;
  return numberFromText(std::string_view(Bytes(), static_cast<size_t>(Length())));
}

}  // namespace quillon
