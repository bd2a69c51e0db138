/*
 * Shows the notice of a program file in a modal window and waits until it closes. If the text, the
 * window or its cells cannot be had, it returns without showing anything.
 */
#include "shell/about_notice.h"

#include <memory>
#include <new>
#include <string>

#include "shell/about_trailer.h"
#include "tui/button.h"
#include "tui/modal_dialog.h"

namespace quillon {

namespace {
constexpr int16_t kRows = 16;
constexpr int16_t kColumns = 60;
constexpr int16_t kTop = 4;
constexpr int16_t kLeft = 10;
constexpr uint8_t kAttribute = attr::Brown;
}  // namespace

void ShowAboutNotice(WinContainer* parent, std::string_view path, const char* title) {
  std::string text;
  if (!readAboutNotice(path, &text)) return;

  std::unique_ptr<ModalDialog> window(
      new (std::nothrow) ModalDialog(parent, kRows, kColumns, kTop, kLeft));
  if (!window || !window->hasCells()) return;
  window->setAttribute(kAttribute);
  window->clear();
  window->setTitle(title);
  window->drawFrame(box::DoubleH, box::DoubleV);
  window->putString(text);
  // Row 14 and column 26 count from the window's corner, giving screen row 18, column 36. If this
  // allocation fails, the window still runs without the button.
  new (std::nothrow) Button(cmd::Ok, window.get(), 8, 14, 26, "~O~k");
  window->run();
}

}  // namespace quillon
