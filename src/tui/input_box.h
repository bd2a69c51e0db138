#pragma once
// inputBox: a one-line prompt in a framed box centred on its owner, with Ok
// and Cancel; answers 0 (Ok) or 3 (Cancel).
//
// The answer may hold up to size - 1 characters (size is first cut to fit
// the owner's width). Ok does not accept an empty or blank answer: the box
// stays open with the focus on the entry line. With blankFill the buffer is
// filled with blanks first, so the line starts empty; otherwise its text is
// offered for editing. On Ok the buffer receives the answer (without
// leading or trailing blanks); on Cancel it keeps what it held when the box
// opened (the blanks, with blankFill).
//
// A null owner means the running screen; without one the display.

#include <cstdint>

#include "tui/win_container.h"

namespace quillon {

// The element id of the entry line.
constexpr int16_t kInputBoxFieldId = 200;

int16_t inputBox(WinContainer* owner, const char* prompt, char* buffer, int16_t size,
                 bool blankFill);

}  // namespace quillon
