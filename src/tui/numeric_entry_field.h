#pragma once
// NumericEntryField: edits a signed decimal number calculator-style, from
// the right.
//
// The edit text has the data field's Length characters (at most 20):
// column 0 is the sign position ("-" or blank), the digits stand right-
// aligned, with the data field's Decimals d the decimal point stands at
// column Length - d - 1. Column Length, right of the digits, is the entry
// point: a digit typed there shifts the digits left and comes in last (so
// 1, 2, 3, 4 with two decimals gives 0.01, 0.12, 1.23, 12.34); a digit
// typed elsewhere overwrites. "-" and "+" set the sign; "." ends the integer
// part where the cursor stands. Delete at the entry point drops the last
// digit. A digit that would push the leading digit out is refused.
//
// A positive number may take the sign position for a digit, as the numeric
// column it comes from holds a positive number as wide as itself (12000.00
// in width 8): a digit typed at the entry point moves on into it, and "-"
// is refused while a digit stands there. A negative number keeps the sign
// position for its "-", so it has one digit less.
//
// The text is shown normalised (no leading zeros, "0" before the point and
// in empty fraction columns); a negative number is light red. The value
// goes to the data field right-aligned with the sign before its first
// digit: exactly Length characters, the form its column holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/entry_field.h"

namespace quillon {

class NumericEntryField : public EntryField {
 public:
  static constexpr int16_t kMaxLength = 20;

  // REQUIRES: field != nullptr (see EntryField). The field should be
  // Length + 1 columns wide, for the entry point.
  NumericEntryField(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                    int16_t left, AbsDatField* field);

  bool isA(std::string_view name) const override;

  // Row 0, columns 0 to Length only; lands on digits or the entry point.
  int16_t moveTo(int16_t row, int16_t column) override;
  int16_t putChar(uint8_t c) override;
  int16_t insertChar(uint8_t c) override;
  int16_t deleteChar() override;
  void newLine() override;

  // Stores a modified value; always 0.
  int16_t validate() override;
  void display() override;
  void load() override;
  void store() override;
  void reset() override;

  const char* text() const { return text_; }
  int16_t maxLength() const { return maxLength_; }
  int16_t decimals() const { return decimals_; }
  bool negative() const { return maxLength_ > 0 && text_[0] == '-'; }
  int16_t entryPoint() const { return maxLength_; }
  // Column of the decimal point, -1 without decimals.
  int16_t pointColumn() const { return point_; }

 private:
  bool editable() const { return !readOnly_ && maxLength_ >= 2; }
  bool isDigitAt(int column) const;
  // The digits of the edit text, left to right.
  std::string digits() const;
  // How many digits the number may have: every column but the point's,
  // and but the sign position's for a negative number.
  size_t digitRoom() const;
  // Writes the edit text from a sign and a digit string (integer and
  // fraction digits together, as many fraction digits as decimals).
  void rebuild(bool negative, std::string_view digits);
  // The edit text's value in the form a numeric column stores.
  void storedText(char* out) const;

  int16_t maxLength_;
  int16_t decimals_;
  int16_t point_;
  char text_[kMaxLength + 1] = {};
};

}  // namespace quillon
