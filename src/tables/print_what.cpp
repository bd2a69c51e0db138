/*
 * Runs a modal choice of two rows and turns the chosen row into a printchoice value; Cancel, Esc
 * and a failed allocation all answer Cancelled.
 */
#include "tables/print_what.h"

#include <new>

#include "tables/choice_dialog.h"
#include "tui/choice_list.h"

namespace quillon {

namespace {
constexpr const char* kPrintChoices[] = {"1Print selected item", "2Print current list", nullptr};
}  // namespace

int16_t printWhatMenu(WinContainer* owner) {
  auto* choices = new (std::nothrow) ChoiceList(kPrintChoices);
  if (choices == nullptr) return printchoice::Cancelled;
  ChoiceDialog dialog(owner, 8, 30, choices, "Print What?");
  switch (dialog.run()) {
    // Rows count from 0 in the order of kPrintChoices, so the two must change together.
    case 0:
      return printchoice::SelectedItem;
    case 1:
      return printchoice::CurrentList;
    default:
      return printchoice::Cancelled;
  }
}

}  // namespace quillon
