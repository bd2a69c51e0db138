#pragma once
// The two button bars of record edit dialogs: one-row button groups of
// 8-column buttons, the first button focused.
//
//   update bar (28 wide): "~U~pdate" 0 at column 0, "~C~ancel" 3 at 10,
//                         "U~n~do" 6 at 20
//   append bar (18 wide): "~A~ppend" 0 at column 0, "~C~ancel" 3 at 10
//
// Each is created as a child of its dialog at (row, column); the dialog
// owns it. Null when it could not be allocated.

#include <cstdint>

namespace quillon {

class ButtonGroup;
class WinContainer;

// The bars' widths, for centring them in a dialog.
inline constexpr int16_t kUpdateBarWidth = 28;
inline constexpr int16_t kAppendBarWidth = 18;

ButtonGroup* addUpdateBar(WinContainer* dialog, int16_t row, int16_t column);
ButtonGroup* addAppendBar(WinContainer* dialog, int16_t row, int16_t column);

}  // namespace quillon
