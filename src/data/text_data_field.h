#pragma once
// TextDataField: a character column of any width, kept in a heap buffer the
// field owns. A width below 1, or a buffer that cannot be had, leaves a
// field without buffer (see fixed_text_data_field.h).

#include <cstdint>
#include <memory>

#include "data/fixed_text_data_field.h"

namespace quillon {

class TextDataField : public FixedTextDataField {
 public:
  TextDataField(int16_t groupNumber, int16_t fieldNumber, int16_t width, bool trim = true,
                bool readOnly = false);

  bool isA(std::string_view name) const override;

 private:
  std::unique_ptr<char[]> storage_;
};

}  // namespace quillon
