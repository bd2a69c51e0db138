#include "shell/record_manager.h"

namespace quillon {

std::span<const RecordManager> recordManagers() {
  // One row per record manager, in menu order:
  //   {"C~A~RD", 90, "CARD2", ManagerSlot::kCard, ...}
  //   {"~M~ILES", 91, "MILES", ManagerSlot::kMileage, ...}
  //   {"C~H~ECKBK", 93, "CHCKBK", ManagerSlot::kAccount, ...}
  // No record manager is built into the program yet.
  return {};
}

}  // namespace quillon
