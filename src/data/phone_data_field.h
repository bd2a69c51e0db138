#pragma once
// PhoneDataField: a telephone number column of 15 digits (area code,
// number, extension), stored without the punctuation that its shared
// template shows ("(NNN)NNN-NNNN xNNNNN").

#include <cstdint>

#include "data/inline_text_data_field.h"

namespace quillon {

class PhoneDataField : public InlineTextDataField<15> {
 public:
  PhoneDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly = false);

  bool isA(std::string_view name) const override;
};

}  // namespace quillon
