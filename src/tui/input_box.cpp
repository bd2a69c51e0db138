#include "tui/input_box.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/display.h"
#include "tui/button.h"
#include "tui/char_buffer_field.h"
#include "tui/message_box.h"
#include "tui/modal_dialog.h"
#include "tui/screen.h"
#include "tui/text_entry_field.h"

namespace quillon {

int16_t inputBox(WinContainer* owner, const char* prompt, char* buffer, int16_t size,
                 bool blankFill) {
  if (owner == nullptr) owner = runningScreen();
  const int ownerLastColumn =
      owner != nullptr ? owner->lastColumnIndex() : (hasDisplay() ? display().columns() : 80) - 1;
  size = static_cast<int16_t>(std::min<int>(size, ownerLastColumn - 3));
  if (buffer == nullptr || size < 1) return cmd::Cancel;
  const int promptLength = prompt == nullptr ? 0 : static_cast<int>(std::strlen(prompt));

  // At least 20 (24 with the frame and margins); a width of 20 to 23 is
  // kept, so an entry line of that length stays inside the frame.
  int width = std::max<int>({size, promptLength, 20});
  width = width < ownerLastColumn - 3 ? width + 4 : ownerLastColumn + 1;

  // Declared before the dialog: the entry line refers to it until the
  // dialog is gone.
  CharBufferField answer(kInputBoxFieldId, buffer, size, blankFill);
  answer.setRequired(true);

  constexpr int16_t kHeight = 7;
  int16_t top = 0;
  int16_t left = 0;
  centreOn(owner, kHeight, static_cast<int16_t>(width), top, left);
  std::unique_ptr<ModalDialog> box(
      new (std::nothrow) ModalDialog(owner, kHeight, static_cast<int16_t>(width), top, left));
  if (!box || !box->hasCells()) return cmd::Cancel;
  box->setTitle(prompt);
  box->setAttribute(attr::LightBlue);
  box->drawFrame(box::DoubleH, box::DoubleV);

  const int16_t column = static_cast<int16_t>((width - 18) / 2);
  new (std::nothrow) Button(cmd::Ok, box.get(), 8, 4, column, "~O~k");
  new (std::nothrow) Button(cmd::Cancel, box.get(), 8, 4, static_cast<int16_t>(column + 10),
                            "~C~ancel");
  if (new (std::nothrow) TextEntryField(box.get(), 1, static_cast<int16_t>(size + 1), 2, 2,
                                        &answer) == nullptr) {
    return cmd::Cancel;
  }
  return box->run();
}

}  // namespace quillon
