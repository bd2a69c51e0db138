#pragma once
// DateDataField: a date column, 8 characters "CCYYMMDD" as dBASE stores
// dates (blank: no date), edited through the shared date template, which
// shows "CCYY/MM/DD".

#include <cstdint>
#include <string>

#include "data/inline_text_data_field.h"

namespace quillon {

class DateDataField : public InlineTextDataField<8> {
 public:
  DateDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly = false);

  bool isA(std::string_view name) const override;

  // A date of the calendar (CCYYMMDD) or blank is taken; anything else
  // (2026/02/31, month 13, a date typed only part way) is refused with
  // -1 and the field keeps its value, so no record is given a date other
  // xBase readers reject.
  int16_t SetString(const char* text) override;
  // "<the text as the entry shows it> is not a valid date" for what
  // SetString refuses; empty for a real date or a blank one.
  std::string RefusalText(const char* text) const override;

  // Today's local date (platform/clock.h). The field is marked changed only
  // when the date differs from the one it holds.
  void SetToday();
};

}  // namespace quillon
