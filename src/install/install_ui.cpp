/*
 * Sends progress text to the screen and puts questions and notices in message boxes, copying each
 * view to get a terminated string.
 */
#include "install/install_ui.h"

#include <string>

#include "tui/message_box.h"
#include "tui/screen.h"

namespace quillon {

namespace {
// The message boxes take a C string, so the view is copied once here.
const std::string kTitleText(InstallUi::kTitle);
}  // namespace

InstallUi::InstallUi(Screen& screen) : screen_(screen) { screen_.setAutoScroll(true); }

void InstallUi::progress(std::string_view text) {
  screen_.putString(text);
  screen_.paint();
}

bool InstallUi::ask(std::string_view question) {
  const std::string text(question);
  return messageBox(&screen_, text.c_str(), kTitleText.c_str(), buttons::Yes | buttons::No) == cmd::Yes;
}

void InstallUi::tell(std::string_view text) {
  const std::string copy(text);
  messageBox(&screen_, copy.c_str(), kTitleText.c_str(), buttons::Ok);
}

}  // namespace quillon
