#include "data/date_data_field.h"

#include <string>

#include "data/shared_templates.h"
#include "platform/clock.h"

namespace quillon {

DateDataField::DateDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly)
    : InlineTextDataField(groupNumber, fieldNumber, readOnly, dateTemplate()) {}

bool DateDataField::isA(std::string_view name) const {
  return name == "DateDataField" || FixedTextDataField::isA(name);
}

void DateDataField::SetToday() {
  const std::string today = todayDate();
  SetBytes(today.data(), static_cast<int16_t>(today.size()));
}

}  // namespace quillon
