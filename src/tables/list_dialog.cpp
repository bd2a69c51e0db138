/*
 * Fills a centred modal dialog with one list window and ends it through a queued Cancel when the
 * list reports a row.
 */
#include "tables/list_dialog.h"

#include <memory>
#include <new>

#include "tui/list_msg.h"
#include "tui/message_box.h"

namespace quillon {

ListDialog::ListDialog(WinContainer* owner, int16_t rows, int16_t columns, ListSource* source,
                       const char* title)
    : ModalDialog(owner, rows, columns, 0, 0) {
  centreOn(owner, rows, columns, top_, left_);
  list_ = new (std::nothrow) ListWindow(this, rows, columns, 0, 0, source, title);
  // Without a window nothing has taken a share; a count of 0 means no other holder.
  if (list_ == nullptr && source != nullptr && source->referenceCount() == 0) delete source;
}

bool ListDialog::isA(std::string_view name) const {
  return name == "ListDialog" || ModalDialog::isA(name);
}

bool ListDialog::handleData(Msg& m) {
  // The notice's operation is not tested: whatever list_ sends closes the dialog.
  if (!m.isA("ListMsg") || static_cast<const ListMsg&>(m).target() != list_) return false;
  postMessage(std::make_unique<CommandMsg>(cmd::Cancel, this));
  return true;
}

}  // namespace quillon
