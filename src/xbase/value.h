#pragma once
// A typed value of the expression language, as evaluation hands it back.
//
// Character values are bytes (code page 437, never converted). A numeric
// value read straight from a numeric field keeps the field's text beside the
// number; computed numbers are doubles. A date read straight from a date
// field keeps its "CCYYMMDD" text; every date also carries its julian day
// number (0 = blank date, -1 = invalid date).
//
// The views in a Value point into the expression's own buffers or into the
// source's record buffer: they are valid until the expression is evaluated
// again or the source moves to another record.

#include <cstdint>
#include <string_view>

namespace quillon {

enum class ValueType : uint8_t { kCharacter, kNumeric, kDate, kLogical };

// Julian day numbers of the two special dates.
inline constexpr int32_t kBlankJulian = 0;
inline constexpr int32_t kInvalidJulian = -1;

struct Value {
  ValueType type = ValueType::kLogical;
  // kCharacter: the bytes. kNumeric: the field text when fromField, else
  // empty. kDate: the field's 8 bytes when fromField, else empty.
  std::string_view text;
  double number = 0;       // kNumeric
  int32_t julian = 0;      // kDate
  bool logical = false;    // kLogical
  bool fromField = false;  // kNumeric, kDate: read straight from a field
  int16_t decimals = 0;    // kNumeric from a field: the field's decimals

  bool isBlankDate() const { return type == ValueType::kDate && julian <= 0; }
};

}  // namespace quillon
