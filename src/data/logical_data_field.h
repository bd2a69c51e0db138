#pragma once
// LogicalDataField: a logical column, one byte "T" or "F" ("T" when the
// field is made), edited through the shared template "[TtFf]".
//
// SetString looks at the first character only, without regard to case:
// T and Y store "T", F and N store "F"; anything else (an empty text too)
// is refused with -1 and the value stays.

#include <cstdint>

#include "data/inline_text_data_field.h"

namespace quillon {

class LogicalDataField : public InlineTextDataField<1> {
 public:
  LogicalDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly = false);

  bool isA(std::string_view name) const override;
  int16_t SetString(const char* text) override;

  // The value is "T" (what the table read as true may also be "t", "Y" or
  // "y").
  bool IsTrue() const;
  void SetTrue(bool on) { SetString(on ? "T" : "F"); }
};

}  // namespace quillon
