/*
 * Lays a label out as one bracketed row, turns its first tilde-marked letter into an Alt hot key
 * and answers Enter with a command message. The layout runs once, from the constructor, and stores
 * the letter and its column. Those two values then drive the registration, the white repaint on
 * each focus change and the removal in the destructor.
 */
#include "tui/button.h"

#include <cstring>
#include <string>

#include "platform/keys.h"

namespace quillon {

Button::Button(int16_t id, WinContainer* parent, int16_t width, int16_t top, int16_t left,
               const char* label)
    : DialogElement(id, parent, 1, width, top, left) {
  setAttribute(attr::Cyan);
  layOut(label == nullptr ? "" : label);
}

Button::~Button() {
  if (hotkeyLetter_ != 0) unregisterHotkey(hotkeyCode());
}

bool Button::isA(std::string_view name) const {
  return name == "Button" || DialogElement::isA(name);
}

int16_t Button::hotkeyCode() const {
  return hotkeyLetter_ == 0 ? 0 : key::alt(static_cast<char>(hotkeyLetter_));
}

void Button::layOut(const char* label) {
  const int w = columns();
  if (w < 1) return;
  const int length = static_cast<int>(std::strlen(label));
  // A marked letter: "~", one character, "~".
  auto marked = [label](int i) {
    // The '\0' test comes before the read of label[i + 2], so a tilde at the end of the label
    // never reads past the terminator.
    return label[i] == '~' && label[i + 1] != '\0' && label[i + 2] == '~';
  };

  std::string text(static_cast<size_t>(w), ' ');
  text[0] = '[';
  const char* firstTilde = std::strchr(label, '~');
  const bool hasMark = firstTilde != nullptr && marked(static_cast<int>(firstTilde - label));
  const int visible = hasMark ? length - 2 : length;
  // "~Y~es" in 8 columns has 3 visible characters and starts at (8 - 3) / 2 = 2, so the odd blank
  // falls on the right.
  int column = visible <= w - 2 ? (w - visible) / 2 : 1;

  bool first = true;
  for (int i = 0; i < length && column < w;) {
    if (marked(i)) {
      const uint8_t letter = static_cast<uint8_t>(label[i + 1]);
      // The letter must stay inside the brackets to be a hot key.
      if (first && column < w - 1) {
        hotkeyLetter_ = letter;
        hotkeyColumn_ = static_cast<int16_t>(column);
      }
      first = false;
      text[static_cast<size_t>(column++)] = static_cast<char>(letter);
      i += 3;
    } else {
      text[static_cast<size_t>(column++)] = label[i++];
    }
  }
  // Written after the label so that it replaces any character that ran into the last column; at
  // width 1 it replaces the "[" too.
  text[static_cast<size_t>(w - 1)] = ']';
  writeAt(0, firstColumn(), text, attribute());
  if (hotkeyLetter_ != 0) {
    registerHotkey(hotkeyCode(), 1, id());
    showHotkey();
  }
}

void Button::showHotkey() {
  if (hotkeyLetter_ == 0 || !hasCells()) return;
  // Called at every paint of the focused button: write only on a change.
  if (cellAt(0, hotkeyColumn_) == makeCell(hotkeyLetter_, attr::White)) return;
  writeAt(0, hotkeyColumn_, std::string(1, static_cast<char>(hotkeyLetter_)), attr::White);
}

void Button::setActive(bool on) {
  DialogElement::setActive(on);
  showHotkey();
}

bool Button::handleKey(KeyBMsg& m) {
  if (m.key() != key::Enter) return false;
  postMessage(std::make_unique<CommandMsg>(id(), parent()));
  return true;
}

}  // namespace quillon
