#pragma once
// DocumentIdField: a cheque or document number, kept in capitals and
// normalised so that numbers sort numerically within a prefix: the digits
// at the end of the text are zero-filled to the field's width.
//
// For a field of width w (10 for DOCUMNT_ID): chk12 -> CHK0000012,
// 123 -> 0000000123. Stored as given (upper-cased): an empty text, a text
// without trailing digits (12A), one that is blank or w characters long or
// longer once trailing blanks are dropped, and every text when w >= 24.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/upper_text_data_field.h"

namespace quillon {

class DocumentIdField : public UpperTextDataField {
 public:
  using UpperTextDataField::UpperTextDataField;

  bool isA(std::string_view name) const override;
  int16_t SetString(const char* text) override;

  // The text the field stores for `text` at `width` (before upper-casing).
  static std::string Normalised(std::string_view text, int16_t width);
};

}  // namespace quillon
