#pragma once
// The mileage log's "~S~mmry" (command 105): which trips, grouped how, over
// which dates, then the summary (mileage_summary.h) in a 20-row by
// 32-column list titled "Mileage Summary".
//
//   1 "Single charge-code summary"     pick or enter a code ("Select
//                                      ChargeCode", 16 x 24, over the
//                                      charge-code list); grouped by VEHID
//   2 "Single vehicle summary"         pick or enter a vehicle ("Select
//                                      Vehicle", 16 x 24, over the vehicle
//                                      list); grouped by CHRGCD
//   3 "All charge-codes/all vehicles"  "Group by Charge-code" or "Group by
//                                      Vehicle"
// then the date range (19900101 to today at first). The filter is
// CHRGCD="CODE      " or VEHID="CAR1  " (the value blank-padded to the
// field's width, in a literal whose delimiter it does not hold), then
// .AND. and the date range. The choices are made on a copy of the
// manager's record that shares its name lists, so a code typed there is
// learned. Cancel, Esc or an empty code end the summary at any step.
//
// Messages, all titled "Mileage Summary" with Ok:
//   "Error in account list"        choice 1 without a charge-code list
//   "Error in vehicle list"        choice 2 without a vehicle list
//   "A code holding \", ' and ] cannot be summarized"
//   "Error %d processing summary data"  the engine failed building it
//                                  (then no summary is shown), or left an
//                                  error code afterwards (which is reset)

#include "tui/win_container.h"

namespace quillon {

class MileRec;
class Table;
class Tag;

// order: the list's sort tag (null: record order); the table's selected
// tag is the same afterwards.
void RunMileageSummary(WinContainer* owner, Table& table, Tag* order, const MileRec& record);

}  // namespace quillon
