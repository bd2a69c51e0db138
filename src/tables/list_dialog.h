#pragma once
// ListDialog: a list the user reads and closes, shown modally (the
// summaries of the record managers). A list window of rows x columns fills
// the dialog, which is centred on the owner; the title stands in the
// list's top frame line and the source's status text in its bottom one.
// Esc closes it, and so does Enter on a row (the source must want chosen
// notices for that). run answers 3.

#include <cstdint>
#include <string_view>

#include "tui/list_source.h"
#include "tui/list_window.h"
#include "tui/modal_dialog.h"

namespace quillon {

class ListDialog : public ModalDialog {
 public:
  // The list window takes a share of source; a source that nobody else
  // holds goes with the dialog (also when the list window cannot be made).
  // REQUIRES: source was allocated with new.
  ListDialog(WinContainer* owner, int16_t rows, int16_t columns, ListSource* source,
             const char* title);

  bool isA(std::string_view name) const override;
  // The list's chosen-row notice: queues a Cancel.
  bool handleData(Msg& m) override;

  // Null when it could not be made.
  ListWindow* list() const { return list_; }

 private:
  ListWindow* list_ = nullptr;  // owned as a child
};

}  // namespace quillon
