#pragma once
// messageBox: a framed yellow box with a text and a row of standard buttons,
// centred on its owner; answers the command of the button pressed (0 Ok,
// 1 Yes, 2 No, 3 Cancel). Esc answers 3 in every box, also one without a
// Cancel button; a set without buttons answers 3 at once, showing nothing.
//
// Layout: the width is the longer of title and text, at most 70 (a longer
// text wraps, one more row per 70 characters), at least 10 per button, plus
// 4; the height 7 plus the extra rows. The buttons, 8 wide and 10 apart, sit
// centred on row height - 3 in the order Ok, Yes, No, Cancel; the last one
// has the focus at first.
//
// Besides Tab and the Alt hot keys, the plain letters O, Y, N and C (either
// case) move the focus to their button without pressing it.
//
// A null owner means the running screen; without one the box is centred on
// the display.

#include <cstdint>

#include "tui/modal_dialog.h"

namespace quillon {

namespace buttons {
constexpr int16_t Ok = 1;
constexpr int16_t Cancel = 2;
constexpr int16_t Yes = 4;
constexpr int16_t No = 8;
}  // namespace buttons

class MessageBoxDialog : public ModalDialog {
 public:
  using ModalDialog::ModalDialog;

  bool isA(std::string_view name) const override;
  // Yes (1) and No (2) end the box too.
  bool handleCommand(CommandMsg& m) override;
  // The dialog keys and hot keys, then the plain focus letters.
  bool handleKey(KeyBMsg& m) override;
};

int16_t messageBox(WinContainer* owner, const char* text, const char* title, int16_t buttonSet);

// Where a box of rows x columns centred on owner goes, in screen
// coordinates, kept on the display when it fits there. A null owner means
// the running screen, and without one the display.
void centreOn(WinContainer* owner, int16_t rows, int16_t columns, int16_t& top, int16_t& left);

}  // namespace quillon
