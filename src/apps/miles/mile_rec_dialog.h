#pragma once
// MileRecDialog: the trip dialog of the mileage log, a record edit dialog
// 76 columns by 11 rows: "New Mileage Record" with the append bar, or
// "Edit Mileage Record" with the update bar, centred on the button row.
//
//   row  label (column)       control (column, width)
//   2    "Date:" (2)          DATE (3: 2, 12)
//   2    "Odometer:" (16)     ODBEG (3: 16, 7), ODEND (3: 24, 7)
//   2    "Vehicle:" (52)      VEHID (3: 52, 10)
//   2    "ChrgCode:" (63)     CHRGCD (3: 63, 11)
//   5    "Destination:" (2)   DESC (6: 2, 40)
//
// The readings are numeric entries typed from the right: six digits and
// the entry point. VEHID and CHRGCD are PickList controls of 7 rows over
// the record's vehicle and charge-code lists (the entry line on row 3, the
// list below it); without a list, a plain entry 10 cells wide. Tab follows
// the table above; the cursor starts in the date entry.
//
// REQUIRES: the record outlives the dialog.

#include <cstdint>
#include <string_view>

#include "tables/dbf_dialog.h"

namespace quillon {

class MileRec;

class MileRecDialog : public DbfDialog {
 public:
  static constexpr int16_t kRows = 11;
  static constexpr int16_t kColumns = 76;

  enum class Mode { kEdit, kNew };

  MileRecDialog(WinContainer* parent, MileRec* record, Mode mode);

  bool isA(std::string_view name) const override;
};

}  // namespace quillon
