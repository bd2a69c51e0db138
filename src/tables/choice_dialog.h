#pragma once
// ChoiceDialog: a list of choices with Ok and Cancel, for small menus (the
// view options, the sort order, what to print).
//
// Layout for rows R and columns C: centred on the owner, titled (the title
// may be null), double frame; the list at row 1, column 1, C - 2 wide.
// Narrow dialogs (C < 22) stack the buttons: the list is R - 4 rows high,
// "~O~k" (0) on row R - 3 and "~C~ancel" (3) on row R - 2, both at column
// (C - 8) / 2. Wider ones have a list of R - 3 rows and both buttons on row
// R - 2, Ok at column (C - 20) / 2 and Cancel 10 columns further. Buttons
// are 8 wide. The focus starts on the list.
//
// Choosing a row in the list (Enter on it) confirms the dialog as Ok does.
// run answers the highlighted row after a confirm, -1 after Cancel or Esc
// or when the list is empty.

#include <cstdint>
#include <string_view>

#include "tui/list_source.h"
#include "tui/list_window.h"
#include "tui/modal_dialog.h"

namespace quillon {

class ChoiceDialog : public ModalDialog {
 public:
  // Dialogs narrower than this stack their buttons.
  static constexpr int16_t kStackBelow = 22;

  // The list window takes a share of source (null: an empty list); a source
  // that nobody else holds is deleted with the dialog.
  // REQUIRES: source was allocated with new.
  ChoiceDialog(WinContainer* owner, int16_t rows, int16_t columns, ListSource* source,
               const char* title);

  bool isA(std::string_view name) const override;
  // The list's chosen-row notice: queues an Ok.
  bool handleData(Msg& m) override;
  // Unlike ModalDialog::run, answers the chosen row (from 0) or -1; a row
  // past 32767 answers -1 here and is found in chosenRow().
  int16_t run() override;

  // Highlights row before (or while) the dialog runs; clamped into the list.
  void setSelection(int32_t row);
  // The row the last run chose, -1 when it chose none.
  int32_t chosenRow() const { return chosen_; }
  // Null when it could not be made.
  ListWindow* list() const { return list_; }

 private:
  ListWindow* list_ = nullptr;  // owned as a child
  int32_t chosen_ = -1;
};

}  // namespace quillon
