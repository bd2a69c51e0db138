#pragma once
// Button: a one-row dialog element showing its label in brackets; Enter
// sends the command that is its id (a CommandMsg posted with the button's
// parent as target).
//
// Label layout for a button w columns wide: "[" in column 0, "]" in the
// last, the label centred between them when it fits, otherwise from column
// 1 and cut. A letter between tildes ("~O~k", "E~X~IT") loses its tildes;
// the first such letter is the hot key: shown white (0x0F), registered with
// the top-level container as its Alt code (lower-case letter + 0x1ED) with
// the press flag, and unregistered when the button is deleted. A hot-key
// letter cut off by the closing bracket gives no hot key.
//
// Colours: cyan, light cyan when focused.

#include <cstdint>

#include "tui/dialog_element.h"

namespace quillon {

class Button : public DialogElement {
 public:
  Button(int16_t id, WinContainer* parent, int16_t width, int16_t top, int16_t left,
         const char* label);
  ~Button() override;

  bool isA(std::string_view name) const override;
  // The element behaviour, then the hot-key letter white again.
  void setActive(bool on) override;
  // Enter presses the button; every other key is left to the containers.
  bool handleKey(KeyBMsg& m) override;

  // The hot-key letter, 0 when there is none, and its column.
  uint8_t hotkeyLetter() const { return hotkeyLetter_; }
  int16_t hotkeyColumn() const { return hotkeyColumn_; }
  // The Alt code registered for the hot key (0 when there is none).
  int16_t hotkeyCode() const;

 private:
  void layOut(const char* label);
  void showHotkey();

  uint8_t hotkeyLetter_ = 0;
  int16_t hotkeyColumn_ = 0;
};

}  // namespace quillon
