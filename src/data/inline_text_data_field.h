#pragma once
// InlineTextDataField<N>: a fixed-text field whose buffer of up to N bytes
// lives inside the object (dates, postal codes, telephone numbers, logical
// and decimal values), so that such fields need no allocation.

#include <cstdint>

#include "data/fixed_text_data_field.h"

namespace quillon {

template <int16_t N>
class InlineTextDataField : public FixedTextDataField {
 public:
  static constexpr int16_t kCapacity = N;

 protected:
  // A width outside 1 to N leaves the field without buffer.
  InlineTextDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly,
                      TemplateRef inputTemplate, int16_t width = N)
      : FixedTextDataField(groupNumber, fieldNumber, readOnly, false, std::move(inputTemplate)) {
    if (width >= 1 && width <= N) AttachBuffer(bytes_, width);
  }

 private:
  char bytes_[N];
};

}  // namespace quillon
