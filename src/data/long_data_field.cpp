/*
 * Keeps a numeric column as a 32-bit integer, turning it into zero-filled text for editing and
 * into a double for the table. Text that passes SetString's checks goes on to SetValue, which sets
 * the changed mark. Load stores the value directly and clears that mark.
 */
#include "data/long_data_field.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/data_result.h"
#include "data/shared_templates.h"
#include "xbase/table.h"

namespace quillon {

LongDataField::LongDataField(int16_t groupNumber, int16_t fieldNumber, int16_t width,
                             bool readOnly)
    : DataField(groupNumber, fieldNumber, readOnly),
      template_(width > 0 ? digitsTemplate(width) : nullptr),
      width_(std::max<int16_t>(width, 0)) {}

bool LongDataField::isA(std::string_view name) const {
  return name == "LongDataField" || DataField::isA(name);
}

int16_t LongDataField::GetString(char* buffer, int16_t size) const {
  if (buffer == nullptr || size < 1) return 0;
  // "%0*ld": zero-filled to the width; wider numbers keep all their digits.
  std::string text = std::to_string(std::abs(static_cast<int64_t>(value_)));
  // A minus sign takes one of the width's places: -42 in width 6 is filled to five digits and
  // becomes -00042.
  const size_t digits = static_cast<size_t>(std::max(width_ - (value_ < 0 ? 1 : 0), 0));
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  if (value_ < 0) text.insert(0, 1, '-');
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int16_t>(n);
}

int16_t LongDataField::SetString(const char* text) {
  if (!HasBuffer()) return kErrNoBuffer;
  if (text == nullptr) text = "";
  while (*text == '0' || *text == ' ') ++text;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number look too large.
  errno = 0;
  const long long number = std::strtoll(text, nullptr, 10);
  // The width is compared with the number written out again, so leading zeros do not count but a
  // minus sign does. In width 3, 000123 is accepted and -123, with four characters, is refused.
  const size_t needed = std::to_string(number).size();
  if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX ||
      needed > static_cast<size_t>(width_)) {
    return kErrTooLong;
  }
  SetValue(static_cast<int32_t>(number));
  return 0;
}

void LongDataField::SetValue(int32_t value) {
  if (value != value_) {
    value_ = value;
    MarkChanged();
  }
}

int LongDataField::Load(Table& table) {
  int rc = 0;
  Field* column = Column(table, &rc);
  if (column == nullptr) return rc;
  ClearChanged();
  const double v = std::trunc(column->value());
  // NaN passes through clamp unchanged, and converting it to an integer is undefined, so it is
  // handled first and becomes 0.
  if (std::isnan(v)) {
    value_ = 0;
  } else {
    value_ = static_cast<int32_t>(std::clamp(v, static_cast<double>(INT32_MIN),
                                             static_cast<double>(INT32_MAX)));
  }
  return 0;
}

int LongDataField::Write(Table& table) {
  int rc = 0;
  Field* column = Column(table, &rc);
  if (column == nullptr) return rc;
  // A double holds every 32-bit integer exactly, so nothing is lost here.
  column->assignDouble(static_cast<double>(value_));
  return 0;
}

}  // namespace quillon
