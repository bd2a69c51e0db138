#pragma once
// The keyboard: delivers the program's 16-bit key codes (keys.h).
//
// One Keyboard is installed for the process (the terminal, or a scripted one
// in tests); readKey() reads through it.

#include <cstdint>

namespace quillon {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // With wait false and no key pending answers -1 at once; otherwise waits
  // for a key. Keys the program does not know answer -1.
  virtual int16_t readKey(bool wait) = 0;
};

Keyboard& keyboard();
Keyboard* setKeyboard(Keyboard* k);
bool hasKeyboard();

class ScopedKeyboard {
 public:
  explicit ScopedKeyboard(Keyboard* k) : previous_(setKeyboard(k)) {}
  ~ScopedKeyboard() { setKeyboard(previous_); }
  ScopedKeyboard(const ScopedKeyboard&) = delete;
  ScopedKeyboard& operator=(const ScopedKeyboard&) = delete;

 private:
  Keyboard* previous_;
};

// Reads a key through the installed keyboard.
int16_t readKey(bool wait);

// Rings the error tone of the installed display.
void beep();

}  // namespace quillon
