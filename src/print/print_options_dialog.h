#pragma once
// The Print Options dialog: where the next print job goes and the page
// size, asked before every job.
//
// 12 rows by 22 columns centred on the owner, titled "Print Options",
// double frame:
//   row 1..7  a list of LPT1, LPT2, LPT3, LPT4 and FILE (20 wide), the
//             current destination highlighted
//   row 8     "LNS:" and an entry of the lines per page (two digits,
//             right-aligned), "COLS:" and an entry of the columns (three)
//   row 10    "~O~k" and "~C~ancel"
// The focus starts on the list; Enter on a row confirms as Ok does.
//
// Ok on a port asks whether its printer is ready (printer_port.h); when it
// is not, "Error: printer not ready" is shown (title "Print Options",
// owned by the dialog's owner) and the dialog stays open. A ready port, or
// FILE, becomes the destination and the dialog ends confirmed; then the
// two entries, trimmed, are read as decimal numbers into the lines per
// page and the columns (no digits read as 0). The page takes care of
// sizes that leave no room (print_page.h).

#include <cstdint>

#include "print/print_opts.h"
#include "tui/modal_dialog.h"

namespace quillon {

class CharBufferField;
class ListWindow;

class PrintOptionsDialog : public ModalDialog {
 public:
  static constexpr int16_t kRows = 12;
  static constexpr int16_t kColumns = 22;

  // lines and columns: the fields the two entries edit; they must outlive
  // the dialog. REQUIRES: owner != nullptr.
  PrintOptionsDialog(WinContainer* owner, PrintOpts& options, CharBufferField& lines,
                     CharBufferField& columns);

  bool isA(std::string_view name) const override;
  // Ok: the ready test, then the destination (see above).
  bool handleCommand(CommandMsg& m) override;
  // Enter on a row of the list: Ok.
  bool handleData(Msg& m) override;

  ListWindow* list() const { return list_; }

 private:
  PrintOpts& options_;
  ListWindow* list_ = nullptr;  // owned as a child
};

// Runs the dialog on options: 0 when confirmed (destination, lines per
// page and columns then stored), otherwise the cancel result (3).
int16_t runPrintOptions(WinContainer* owner, PrintOpts& options);

}  // namespace quillon
