#pragma once
// ZipDataField: a postal code column of 9 digits, stored without the dash
// that its shared template shows ("NNNNN-NNNN").

#include <cstdint>

#include "data/inline_text_data_field.h"

namespace quillon {

class ZipDataField : public InlineTextDataField<9> {
 public:
  ZipDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly = false);

  bool isA(std::string_view name) const override;
};

}  // namespace quillon
