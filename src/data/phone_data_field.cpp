/*
 * Sets up a 15-byte inline text field with the shared telephone template and leaves the rest to
 * the base classes.
 */
#include "data/phone_data_field.h"

#include "data/shared_templates.h"

namespace quillon {

PhoneDataField::PhoneDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly)
    : InlineTextDataField(groupNumber, fieldNumber, readOnly, phoneTemplate()) {}

bool PhoneDataField::isA(std::string_view name) const {
  return name == "PhoneDataField" || FixedTextDataField::isA(name);
}

}  // namespace quillon
