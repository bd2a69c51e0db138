#pragma once
// DateDataField: a date column, 8 characters "CCYYMMDD" as dBASE stores
// dates (blank: no date), edited through the shared date template, which
// shows "CCYY/MM/DD".

#include <cstdint>

#include "data/inline_text_data_field.h"

namespace quillon {

class DateDataField : public InlineTextDataField<8> {
 public:
  DateDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly = false);

  bool isA(std::string_view name) const override;

  // Today's local date (platform/clock.h). The field is marked changed only
  // when the date differs from the one it holds.
  void SetToday();
};

}  // namespace quillon
