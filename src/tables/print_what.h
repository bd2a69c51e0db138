#pragma once
// "Print What?": the Print button's first question, a choice dialog of 8
// rows by 30 columns owned by owner, offering "Print selected item" and
// "Print current list".

#include <cstdint>

namespace quillon {

class WinContainer;

namespace printchoice {
constexpr int16_t SelectedItem = 0;
constexpr int16_t CurrentList = 1;
constexpr int16_t Cancelled = 2;
}  // namespace printchoice

// printchoice::SelectedItem, CurrentList, or Cancelled.
int16_t printWhatMenu(WinContainer* owner);

}  // namespace quillon
