/*
 * Builds a modal dialog for each messageBox call, runs its loop and hands back the command that
 * closed it. messageBox sizes the box from text, title and button count, places it through
 * centreOn, draws frame and text into the box's own cells, then adds the buttons from kButtons.
 * MessageBoxDialog gives the base dialog the extra commands and letters such a box needs. The
 * caller blocks in run() until a command ends the box, which is then destroyed.
 */
#include "tui/message_box.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>

#include "platform/display.h"
#include "tui/button.h"
#include "tui/screen.h"

namespace quillon {

namespace {

constexpr int kMaxWidth = 70;

struct StandardButton {
  int16_t bit;
  int16_t command;
  const char* label;
};
constexpr StandardButton kButtons[] = {
    {buttons::Ok, cmd::Ok, "~O~k"},
    {buttons::Yes, cmd::Yes, "~Y~es"},
    {buttons::No, cmd::No, "~N~o"},
    {buttons::Cancel, cmd::Cancel, "~C~ancel"},
};

// The command doubles as the id given to selectById. Ok is 0, so -1 marks a letter without a
// meaning and the caller must test for >= 0.
int16_t focusLetterCommand(int16_t k) {
  switch (k) {
    case 'O': case 'o': return cmd::Ok;
    case 'Y': case 'y': return cmd::Yes;
    case 'N': case 'n': return cmd::No;
    case 'C': case 'c': return cmd::Cancel;
    default: return -1;
  }
}

}  // namespace

bool MessageBoxDialog::isA(std::string_view name) const {
  return name == "MessageBoxDialog" || ModalDialog::isA(name);
}

bool MessageBoxDialog::handleCommand(CommandMsg& m) {
  // The base class would only record these two and leave the dialog running.
  if (m.command() == cmd::Yes || m.command() == cmd::No) {
    setResult(m.command());
    setRunning(false);
    return true;
  }
  return ModalDialog::handleCommand(m);
}

bool MessageBoxDialog::handleKey(KeyBMsg& m) {
  if (ModalDialog::handleKey(m)) return true;
  const int16_t command = focusLetterCommand(m.key());
  return command >= 0 && selectById(command);
}

void centreOn(WinContainer* owner, int16_t rows, int16_t columns, int16_t& top, int16_t& left) {
  if (owner == nullptr) owner = runningScreen();
  int originRow = 0;
  int originColumn = 0;
  int ownerRows = hasDisplay() ? display().rows() : 25;
  int ownerColumns = hasDisplay() ? display().columns() : 80;
  if (owner != nullptr) {
    int16_t r = 0;
    int16_t c = 0;
    owner->getOrigin(r, c);
    originRow = r;
    originColumn = c;
    ownerRows = owner->rows();
    ownerColumns = owner->columns();
  }
  int t = originRow + (ownerRows - rows) / 2;
  int l = originColumn + (ownerColumns - columns) / 2;
  // An owner near the edge of the screen must not push the box off it.
  if (hasDisplay()) {
    // For a 7 x 34 box over a 5 x 20 owner at (0, 60) on a 25 x 80 display, -1 becomes 0 and 53
    // becomes 46. The inner max keeps the upper bound from falling below 0, which std::clamp does
    // not allow.
    t = std::clamp(t, 0, std::max(display().rows() - rows, 0));
    l = std::clamp(l, 0, std::max(display().columns() - columns, 0));
  }
  top = static_cast<int16_t>(t);
  left = static_cast<int16_t>(l);
}

int16_t messageBox(WinContainer* owner, const char* text, const char* title, int16_t buttonSet) {
  int count = 0;
  for (const StandardButton& b : kButtons) {
    if (buttonSet & b.bit) ++count;
  }
  if (count == 0) return cmd::Cancel;
  if (text == nullptr) text = "";
  const int textLength = static_cast<int>(std::strlen(text));
  const int titleLength = title == nullptr ? 0 : static_cast<int>(std::strlen(title));

  int width = std::min(titleLength, kMaxWidth);
  int height = 7;
  if (textLength > titleLength) {
    if (textLength <= kMaxWidth) {
      width = textLength;
    } else {
      width = kMaxWidth;
      height += textLength / kMaxWidth;
    }
  }
  // One button under a 5-character text gives max(5, 10) + 4 = 14.
  width = std::max(width, 10 * count) + 4;

  int16_t top = 0;
  int16_t left = 0;
  if (owner == nullptr) owner = runningScreen();
  centreOn(owner, static_cast<int16_t>(height), static_cast<int16_t>(width), top, left);
  std::unique_ptr<MessageBoxDialog> box(new (std::nothrow) MessageBoxDialog(
      owner, static_cast<int16_t>(height), static_cast<int16_t>(width), top, left));
  if (!box || !box->hasCells()) return cmd::Cancel;
  box->setTitle(title);
  box->setAttribute(attr::Yellow);
  box->clear();
  box->drawFrame(box::DoubleH, box::DoubleV);
  box->moveTo(2, 2);
  box->putString(text);

  const int16_t row = static_cast<int16_t>(height - 3);
  // A row of n buttons spans 10n - 2 columns, as the last has no gap after it: in a width of 34,
  // two start at (34 - 18) / 2 = 8 and at 18.
  int column = (width - (10 * count - 2)) / 2;
  for (const StandardButton& b : kButtons) {
    if (!(buttonSet & b.bit)) continue;
    // Owned by the box; a button that cannot be made is simply absent.
    new (std::nothrow) Button(b.command, box.get(), 8, row, static_cast<int16_t>(column), b.label);
    // Advances even when the allocation failed, so the others keep their places.
    column += 10;
  }
  return box->run();
}

}  // namespace quillon
