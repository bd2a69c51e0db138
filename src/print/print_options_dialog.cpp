#include "print/print_options_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "platform/printer_port.h"
#include "tui/button.h"
#include "tui/char_buffer_field.h"
#include "tui/choice_list.h"
#include "tui/list_msg.h"
#include "tui/list_window.h"
#include "tui/message_box.h"
#include "tui/text_entry_field.h"

namespace quillon {

namespace {

constexpr const char* kDestinations[] = {"1LPT1", "2LPT2", "3LPT3", "4LPT4", "5FILE", nullptr};
constexpr uint8_t kLabelColor = attr::Green;
constexpr int16_t kLinesId = 201;
constexpr int16_t kColumnsId = 202;
constexpr int16_t kLinesDigits = 2;
constexpr int16_t kColumnsDigits = 3;

// A number as the entries show it: right-aligned in digits places (a
// value the places cannot hold shows as the largest they can).
void formatNumber(char* out, size_t size, int16_t digits, int16_t value) {
  const int largest = digits >= 3 ? 999 : 99;
  const unsigned shown = static_cast<unsigned>(std::clamp<int>(value, 0, largest));
  char text[8];
  const int n = std::snprintf(text, sizeof text, "%*u", static_cast<int>(digits), shown);
  const size_t length = std::min(static_cast<size_t>(n > 0 ? n : 0), size - 1);
  std::memcpy(out, text, length);
  out[length] = '\0';
}

// An entry's text, trimmed, read as a decimal number: its leading digits,
// 0 when there are none. Larger values than 16 bits hold read as 32767.
int16_t readNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), static_cast<int>(INT16_MAX));
  }
  return static_cast<int16_t>(value);
}

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(WinContainer* owner, PrintOpts& options,
                                       CharBufferField& lines, CharBufferField& columns)
    : ModalDialog(owner, kRows, kColumns, 0, 0), options_(options) {
  centreOn(owner, kRows, kColumns, top_, left_);
  setTitle("Print Options");
  drawFrame(box::DoubleH, box::DoubleV);

  auto* choices = new (std::nothrow) ChoiceList(kDestinations);
  list_ = new (std::nothrow) ListWindow(this, 7, 20, 1, 1, choices, nullptr);
  if (list_ == nullptr) {
    delete choices;
  } else if (choices != nullptr) {
    choices->selectByCode(list_, options.destination());
  }
  writeAt(8, 1, "LNS:", kLabelColor);
  new (std::nothrow) TextEntryField(this, 1, 3, 8, 6, &lines);
  writeAt(8, 10, "COLS:", kLabelColor);
  new (std::nothrow) TextEntryField(this, 1, 4, 8, 16, &columns);
  new (std::nothrow) Button(cmd::Ok, this, 8, 10, 2, "~O~k");
  new (std::nothrow) Button(cmd::Cancel, this, 8, 10, 12, "~C~ancel");
  // The last control made has the focus; the next one is the first made.
  cycleFocus(+1);
}

bool PrintOptionsDialog::isA(std::string_view name) const {
  return name == "PrintOptionsDialog" || ModalDialog::isA(name);
}

bool PrintOptionsDialog::handleCommand(CommandMsg& m) {
  if (m.command() == cmd::Ok && list_ != nullptr) {
    const int32_t row = list_->selectedIndex();
    if (row >= 0 && row < 5) {
      const char code = static_cast<char>('1' + row);
      if (code != PrintOpts::kFileDestination && !printerReady(code - '0')) {
        messageBox(owner(), "Error: printer not ready", "Print Options", buttons::Ok);
        // The box gave its area back to the owner, over this dialog: the
        // next paint puts the dialog back.
        markDirty();
        return true;
      }
      options_.setDestination(code);
    }
  }
  return ModalDialog::handleCommand(m);
}

bool PrintOptionsDialog::handleData(Msg& m) {
  if (!m.isA("ListMsg")) return false;
  const auto& notice = static_cast<const ListMsg&>(m);
  if (notice.target() != list_ || notice.operation() != listnotice::Chosen) return false;
  postMessage(std::make_unique<CommandMsg>(cmd::Ok, this));
  return true;
}

int16_t runPrintOptions(WinContainer* owner, PrintOpts& options) {
  char lines[kLinesDigits + 1];
  char columns[kColumnsDigits + 1];
  formatNumber(lines, sizeof lines, kLinesDigits, options.linesPerPage());
  formatNumber(columns, sizeof columns, kColumnsDigits, options.columns());
  // Before the dialog: its entries refer to them until it is gone.
  CharBufferField linesField(kLinesId, lines, sizeof lines, false);
  CharBufferField columnsField(kColumnsId, columns, sizeof columns, false);
  std::unique_ptr<PrintOptionsDialog> dialog(
      new (std::nothrow) PrintOptionsDialog(owner, options, linesField, columnsField));
  if (dialog == nullptr || !dialog->hasCells()) return cmd::Cancel;
  const int16_t result = dialog->run();
  if (result != cmd::Ok) return result;
  options.setLinesPerPage(readNumber(lines));
  options.setColumns(readNumber(columns));
  return cmd::Ok;
}

}  // namespace quillon
