#pragma once
// The "Set View Options" menu of a table list manager: a choice dialog of 8
// rows by 42 columns with "Select records shown in list", "Select fields
// shown in list" and "Select field used for sorting records".

#include <cstdint>

namespace quillon {

class WinContainer;

namespace viewchoice {
constexpr int16_t Records = 107;  // applyQuery
constexpr int16_t Fields = 108;   // chooseFields
constexpr int16_t Sort = 109;     // chooseSort
constexpr int16_t Cancelled = 3;
}  // namespace viewchoice

// Runs the menu over owner: 107, 108 or 109 for the rows, 3 when cancelled.
int16_t viewOptionsMenu(WinContainer* owner);

}  // namespace quillon
