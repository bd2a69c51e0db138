#pragma once
// DateRangeDialog: asks for the first and the last day of a date range.
//
// 30 columns by 5 rows, centred on the owner, double frame, no title:
// "Begin Date:" at row 1, column 2 with its date entry below it (row 2,
// column 2), "End Date:" at row 1, column 16 with its entry at row 2,
// column 16, each 11 cells (the date as "CCYY/MM/DD" and the cursor);
// "~O~k" (0) at row 3, column 5 and "~C~ancel" (3) at row 3, column 15,
// 8 wide. The focus starts in the begin date. Ok refuses an empty date
// (the cursor stays in it).
//
// run answers 0 (Ok) or 3 (Cancel, Esc); after Ok begin() and end() hold
// the two dates as "CCYYMMDD".

#include <cstdint>
#include <string>
#include <string_view>

#include "data/date_data_field.h"
#include "tui/modal_dialog.h"

namespace quillon {

class DateRangeDialog : public ModalDialog {
 public:
  static constexpr int16_t kRows = 5;
  static constexpr int16_t kColumns = 30;

  // begin and end: "CCYYMMDD" (the entries start with them).
  DateRangeDialog(WinContainer* owner, std::string_view begin, std::string_view end);

  bool isA(std::string_view name) const override;

  std::string begin() const;
  std::string end() const;

 private:
  // A date that must be given.
  class RequiredDate : public DateDataField {
   public:
    explicit RequiredDate(int16_t fieldNumber) : DateDataField(-1, fieldNumber) {}
    bool query(int16_t kind) const override;
  };

  RequiredDate begin_{1};
  RequiredDate end_{2};
};

}  // namespace quillon
