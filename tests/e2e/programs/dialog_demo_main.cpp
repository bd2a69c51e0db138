// A test program on the dialogs: a Yes/No message box three times, an input
// box that wants an answer, and a dialog with a date entry field. Each
// result is shown on the screen and appended to the file named by the first
// argument as a line "<stage> <result> [<text>]"; "end" after the last.
//
// e2e_dialog_demo RESULTS-FILE

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/terminal_session.h"
#include "tui/button.h"
#include "tui/char_buffer_field.h"
#include "tui/input_box.h"
#include "tui/message_box.h"
#include "tui/modal_dialog.h"
#include "tui/screen.h"
#include "tui/text_entry_field.h"

namespace quillon {
namespace {

const char* const kDateTemplate = "[1-2][019][0-9][0-9]/[01][0-9]/[0-3][0-9]";

// A character buffer edited under the date template.
class DateBufferField : public CharBufferField {
 public:
  DateBufferField(char* buffer, int16_t size)
      : CharBufferField(200, buffer, size, false), date_(EntryTemplate::make(kDateTemplate)) {}
  TemplateRef templateRef() const override { return date_; }

 private:
  TemplateRef date_;
};

class Results {
 public:
  Results(const char* path, Screen& screen) : path_(path), screen_(screen) {}

  void add(const std::string& line) {
    screen_.writeAt(row_++, 2, line, 0x0F);
    screen_.paint();
    if (path_ == nullptr) return;
    if (std::FILE* f = std::fopen(path_, "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  }

 private:
  const char* path_;
  Screen& screen_;
  int16_t row_ = 2;
};

int16_t dateDialog(Screen& screen, char* date, int16_t size) {
  ModalDialog dialog(&screen, 7, 40, 9, 20);
  dialog.setTitle("Trip Date");
  dialog.drawFrame(0xCD, 0xBA);
  dialog.writeAt(2, 2, "Date:", 0x02);
  DateBufferField field(date, size);
  new Button(cmd::Ok, &dialog, 8, 4, 10, "~O~k");
  new Button(cmd::Cancel, &dialog, 8, 4, 20, "~C~ancel");
  new TextEntryField(&dialog, 1, 10, 2, 8, &field);
  return dialog.run();
}

int run(const char* resultsPath) {
  auto session = startTerminalSessionOrExit("e2e_dialog_demo");
  {
    Screen screen;
    setRunningScreen(&screen);
    screen.writeAt(0, 1, "Dialog demo", 0x0E);
    Results results(resultsPath, screen);

    for (int i = 1; i <= 3; ++i) {
      const int16_t answer =
          messageBox(&screen, "Delete selected record?", "Delete Record", buttons::Yes | buttons::No);
      results.add("box" + std::to_string(i) + " " + std::to_string(answer));
    }

    char name[11] = "";
    const int16_t named = inputBox(&screen, "Card File Name", name, sizeof name, true);
    results.add("input " + std::to_string(named) + " " + name);

    char date[9] = "";
    const int16_t dated = dateDialog(screen, date, sizeof date);
    results.add("date " + std::to_string(dated) + " " + date);
    results.add("end");
    setRunningScreen(nullptr);
  }
  session->end();
  return 0;
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) { return quillon::run(argc > 1 ? argv[1] : nullptr); }
