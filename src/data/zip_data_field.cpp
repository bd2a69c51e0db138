/*
 * Binds a nine-character inline buffer to the process-wide zip template, which supplies the dash
 * on display.
 */
#include "data/zip_data_field.h"

#include "data/shared_templates.h"

namespace quillon {

ZipDataField::ZipDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly)
    : InlineTextDataField(groupNumber, fieldNumber, readOnly, zipTemplate()) {}

bool ZipDataField::isA(std::string_view name) const {
  return name == "ZipDataField" || FixedTextDataField::isA(name);
}

}  // namespace quillon
