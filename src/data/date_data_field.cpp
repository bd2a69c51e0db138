/*
 * Dates are checked against the calendar before they reach the buffer. SetString stores a text
 * only if RefusalText has no message for it, so the rule and the message cannot drift apart.
 * SetToday skips that check and writes the clock's date directly.
 */
#include "data/date_data_field.h"

#include <string>

#include "data/shared_templates.h"
#include "platform/clock.h"
#include "xbase/date_util.h"
#include "xbase/value.h"

namespace quillon {

DateDataField::DateDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly)
    : InlineTextDataField(groupNumber, fieldNumber, readOnly, dateTemplate()) {}

bool DateDataField::isA(std::string_view name) const {
  return name == "DateDataField" || FixedTextDataField::isA(name);
}

int16_t DateDataField::SetString(const char* text) {
  if (!RefusalText(text).empty()) return -1;
  return InlineTextDataField::SetString(text);
}

std::string DateDataField::RefusalText(const char* text) const {
  // What the buffer would hold: the first 8 characters, blank-padded.
  std::string date(text != nullptr ? text : "");
  date.resize(8, ' ');
  // Blank text passes here too, because it stands for no date.
  if (julianFromDtos(date) != kInvalidJulian) return {};
  const TemplateRef shape = dateTemplate();
  std::string shown = shape ? shape->format(date) : date;
  // A date typed part way, such as "2026/03/  ", is shown without its trailing blanks.
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown + " is not a valid date";
}

void DateDataField::SetToday() {
  const std::string today = todayDate();
  SetBytes(today.data(), static_cast<int16_t>(today.size()));
}

}  // namespace quillon
