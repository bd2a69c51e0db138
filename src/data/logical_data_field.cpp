/*
 * Reduces text to a stored T or F by its first character, while reading accepts four spellings of
 * true.
 */
#include "data/logical_data_field.h"

#include "data/shared_templates.h"

namespace quillon {

LogicalDataField::LogicalDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly)
    : InlineTextDataField(groupNumber, fieldNumber, readOnly, logicalTemplate()) {
  SetBytes("T", 1);
}

bool LogicalDataField::isA(std::string_view name) const {
  return name == "LogicalDataField" || FixedTextDataField::isA(name);
}

int16_t LogicalDataField::SetString(const char* text) {
  if (text == nullptr) return -1;
  switch (text[0]) {
    case 'T': case 't': case 'Y': case 'y':
      // The call names the base class because a plain SetString("T") would enter this override
      // again and never end.
      return FixedTextDataField::SetString("T");
    case 'F': case 'f': case 'N': case 'n':
      return FixedTextDataField::SetString("F");
    default:
      return -1;
  }
}

bool LogicalDataField::IsTrue() const {
  // A field without buffer has no byte to look at and counts as false.
  if (!HasBuffer()) return false;
  const char c = Bytes()[0];
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

}  // namespace quillon
