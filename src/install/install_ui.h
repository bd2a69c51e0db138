#pragma once
// What the installer shows while it works: progress as plain lines of text
// on the full screen, questions and notices in message boxes centred on the
// screen, all titled "Velmora Installer".
//
// REQUIRES: the screen outlives the object.

#include <string_view>

namespace quillon {

class Screen;

class InstallUi {
 public:
  static constexpr std::string_view kTitle = "Velmora Installer";

  // Turns on the screen's auto-scroll, so progress lines below the last
  // row move the earlier ones up.
  explicit InstallUi(Screen& screen);

  // Writes text at the screen's cursor (a line feed starts a new line) and
  // shows it at once.
  void progress(std::string_view text);
  // A Yes/No message box; true only for Yes (No, Esc and anything else are
  // false).
  bool ask(std::string_view question);
  // A message box with Ok.
  void tell(std::string_view text);

  Screen& screen() { return screen_; }

 private:
  Screen& screen_;
};

}  // namespace quillon
