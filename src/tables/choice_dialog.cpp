/*
 * Builds a framed modal dialog around a list and two buttons, and turns the way the dialog ends
 * into a row number. A chosen-row notice from the list becomes a posted Ok command, so Enter on a
 * row and the Ok button end the run by the same path. Only after that does run read the
 * highlighted row from the list.
 */
#include "tables/choice_dialog.h"

#include <cstdint>
#include <memory>
#include <new>

#include "tui/button.h"
#include "tui/list_msg.h"
#include "tui/message_box.h"

namespace quillon {

ChoiceDialog::ChoiceDialog(WinContainer* owner, int16_t rows, int16_t columns,
                           ListSource* source, const char* title)
    : ModalDialog(owner, rows, columns, 0, 0) {
  centreOn(owner, rows, columns, top_, left_);
  setTitle(title);
  drawFrame(box::DoubleH, box::DoubleV);

  const bool stacked = columns < kStackBelow;
  // Two rows go to the frame and one or two to the buttons: of 10 rows the list gets 7, or 6 when
  // stacked.
  const int16_t listRows = static_cast<int16_t>(rows - (stacked ? 4 : 3));
  list_ = new (std::nothrow)
      ListWindow(this, listRows, static_cast<int16_t>(columns - 2), 1, 1, source, nullptr);
  // Without a list window nobody took a share of source, so it is deleted here, unless someone
  // else still holds it.
  if (list_ == nullptr && source != nullptr && source->referenceCount() == 0) delete source;

  constexpr int16_t kButtonWidth = 8;
  const int16_t last = static_cast<int16_t>(rows - 2);
  if (stacked) {
    const int16_t column = static_cast<int16_t>((columns - 8) / 2);
    new (std::nothrow) Button(cmd::Ok, this, kButtonWidth, static_cast<int16_t>(last - 1), column,
                              "~O~k");
    new (std::nothrow) Button(cmd::Cancel, this, kButtonWidth, last, column, "~C~ancel");
  } else {
    const int16_t column = static_cast<int16_t>((columns - 20) / 2);
    new (std::nothrow) Button(cmd::Ok, this, kButtonWidth, last, column, "~O~k");
    new (std::nothrow) Button(cmd::Cancel, this, kButtonWidth, last,
                              static_cast<int16_t>(column + 10), "~C~ancel");
  }
  // The last control made has the focus; the next one is the first made.
  cycleFocus(+1);
}

bool ChoiceDialog::isA(std::string_view name) const {
  return name == "ChoiceDialog" || ModalDialog::isA(name);
}

bool ChoiceDialog::handleData(Msg& m) {
  if (!m.isA("ListMsg")) return false;
  // The cast is unchecked and relies on the isA test above.
  const auto& notice = static_cast<const ListMsg&>(m);
  if (notice.target() != list_ || notice.operation() != listnotice::Chosen) return false;
  // The list broadcasts from this dialog, the top of the tree, so the notice
  // reaches this handler once.
  postMessage(std::make_unique<CommandMsg>(cmd::Ok, this));
  return true;
}

int16_t ChoiceDialog::run() {
  // Reset first, so a cancelled run does not leave the row of an earlier one.
  chosen_ = -1;
  if (ModalDialog::run() == cmd::Ok && list_ != nullptr) chosen_ = list_->selectedIndex();
  return chosen_ <= INT16_MAX ? static_cast<int16_t>(chosen_) : int16_t{-1};
}

void ChoiceDialog::setSelection(int32_t row) {
  if (list_ != nullptr) list_->setSelection(row);
}

}  // namespace quillon
