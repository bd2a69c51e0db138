/*
 * Default answers for data fields that do not override them: no query kind holds, no text is
 * refused, and field number -1 matches a whole group.
 */
#include "tui/abs_dat_field.h"

namespace quillon {

bool AbsDatField::isA(std::string_view name) const {
  return name == "AbsDatField" || RttiObject::isA(name);
}

bool AbsDatField::query(int16_t) const { return false; }

std::string AbsDatField::RefusalText(const char*) const { return {}; }

bool AbsDatField::Matches(int16_t groupNumber, int16_t fieldNumber) const {
  return groupNumber == groupNumber_ && (fieldNumber == -1 || fieldNumber == fieldNumber_);
}

}  // namespace quillon
