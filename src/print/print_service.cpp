/*
 * Connects the browse windows' print calls to the options dialog and list printing, with one
 * borrowed options object shared by both.
 */
#include "print/print_service.h"

#include "print/list_printing.h"
#include "print/print_options_dialog.h"

namespace quillon {

bool PrintService::confirmPrintOptions(WinContainer* owner) {
  return runPrintOptions(owner, *options_) == cmd::Ok;
}

bool PrintService::printList(DbObjArray* list, WinContainer* owner) {
  return quillon::printList(*options_, owner, list);
}

}  // namespace quillon
