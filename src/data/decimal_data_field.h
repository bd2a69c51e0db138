#pragma once
// DecimalDataField: a numeric column with decimals, kept as the column's
// text: the number right-aligned with exactly `decimals` places, as the
// engine stores numbers ("   12.50" for width 8, 2 decimals); blank is an
// empty column (read as 0).
//
// The buffer (inside the object) is attached only when 1 < width < 20 and
// width - 2 >= decimals; otherwise the field has no buffer.
//
// SetString reads its text as a number the way the engine reads numeric
// text (leading blanks, sign, digits, point; see xbase/expr_number.h) and
// stores it in that form; a blank text blanks the field. A number that
// does not fit the width is refused with kErrTooLong and the value stays,
// since its text would be asterisks in the column.

#include <cstdint>

#include "data/inline_text_data_field.h"

namespace quillon {

class DecimalDataField : public InlineTextDataField<19> {
 public:
  DecimalDataField(int16_t groupNumber, int16_t fieldNumber, int16_t width, int16_t decimals,
                   bool readOnly = false);

  bool isA(std::string_view name) const override;
  int16_t Decimals() const override { return decimals_; }
  int16_t SetString(const char* text) override;

  // The value of the text, by the engine's text-to-number rule (0 without
  // buffer or when blank).
  double AsDouble() const;
  // Stores the number in the field's form; kErrTooLong when it does not
  // fit (the value stays).
  int16_t SetDouble(double value);

 private:
  int16_t decimals_;
};

}  // namespace quillon
