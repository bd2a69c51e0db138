#pragma once
// LongDataField: a whole-number column held as a signed 32-bit value,
// edited through a shared template of `width` digit positions.
//
// As text the value is zero-filled to the width ("000042" for 42 in width
// 6). SetString skips leading zeros and blanks and reads the rest as a
// number (digits after an optional sign; reading stops at the first other
// character, so a text without digits is 0); the field is marked changed
// only when the number differs. A number whose text needs more than the
// width (or more than 32 bits) is refused with kErrTooLong and the value
// stays.
//
// The column is read and written as a number: Load takes the whole part
// of the column's value (limited to the 32-bit range), Write stores the
// value right-aligned as the engine writes numbers.

#include <cstdint>

#include "data/data_field.h"

namespace quillon {

class LongDataField : public DataField {
 public:
  LongDataField(int16_t groupNumber, int16_t fieldNumber, int16_t width, bool readOnly = false);

  bool isA(std::string_view name) const override;

  bool HasBuffer() const override { return width_ != 0; }
  TemplateRef templateRef() const override { return template_; }
  int16_t Length() const override { return width_; }
  int16_t GetString(char* buffer, int16_t size) const override;
  int16_t SetString(const char* text) override;

  int Load(Table& table) override;
  int Write(Table& table) override;

  int32_t Value() const { return value_; }
  // Marks the field changed when the value differs.
  void SetValue(int32_t value);

 private:
  TemplateRef template_;
  int16_t width_;
  int32_t value_ = 0;
};

}  // namespace quillon
