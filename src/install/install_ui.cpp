#include "install/install_ui.h"

#include <string>

#include "platform/keyboard.h"
#include "tui/screen.h"

namespace quillon {

InstallUi::InstallUi(Screen& screen) : screen_(screen) { screen_.setAutoScroll(true); }

void InstallUi::progress(std::string_view text) {
  screen_.putString(text);
  screen_.paint();
}

// INTERIM until the message boxes are in the tree: the question on the
// screen, answered with Y or N.
bool InstallUi::ask(std::string_view question) {
  progress(std::string(question) + " (Y/N) ");
  for (;;) {
    const int16_t key = readKey(true);
    if (key == 'y' || key == 'Y' || key == 0x266) {
      progress("Yes\n");
      return true;
    }
    if (key == 'n' || key == 'N' || key == 0x25B || key == 27) {
      progress("No\n");
      return false;
    }
  }
}

void InstallUi::tell(std::string_view text) {
  progress(std::string(text) + "\n");
  readKey(true);
}

}  // namespace quillon
