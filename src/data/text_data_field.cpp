/*
 * Gives a character field a heap buffer as wide as its column and lends it to the base class,
 * which works on memory this object owns.
 */
#include "data/text_data_field.h"

#include <new>

namespace quillon {

TextDataField::TextDataField(int16_t groupNumber, int16_t fieldNumber, int16_t width, bool trim,
                             bool readOnly)
    : FixedTextDataField(groupNumber, fieldNumber, readOnly, trim) {
  if (width < 1) return;
  storage_.reset(new (std::nothrow) char[static_cast<size_t>(width)]);
  if (storage_) AttachBuffer(storage_.get(), width);
}

bool TextDataField::isA(std::string_view name) const {
  return name == "TextDataField" || FixedTextDataField::isA(name);
}

}  // namespace quillon
