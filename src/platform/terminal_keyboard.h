#pragma once
// The keyboard of a real terminal: reads the raw bytes of its input and turns
// them into key codes with parseKey (key_parser.h).
//
// The bytes are read directly rather than through the curses keypad mode:
// the parser knows the sequences of every common terminal, whatever the
// terminal description says, and decides the lone Esc with a wait of its own.
//
// While waiting it also watches a wake descriptor (the signal pipe of the
// terminal session): when that becomes readable it calls onWake, and goes on
// waiting. When the input ends (the terminal hung up) it calls onInputClosed;
// if that returns, readKey answers -1.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/keyboard.h"

namespace quillon {

class TerminalKeyboard : public Keyboard {
 public:
  struct Options {
    int input = 0;   // descriptor the key bytes arrive on (raw mode)
    int wake = -1;   // descriptor that becomes readable on an event; -1: none
    // Called when wake is readable. REQUIRES: it consumes what made wake
    // readable (or the keyboard would be woken again at once).
    int escapeDelayMs = 25;  // how long a lone ESC waits for the rest of a sequence
    bool utf8 = true;        // the terminal sends UTF-8
    std::function<void()> onWake;
    // Called when the input has ended; may end the program.
    std::function<void()> onInputClosed;
    // Asked about every key read; a key it refuses is dropped, as if it had
    // not come (may end the program). Empty: every key is taken.
    std::function<bool(int16_t key)> accept;
  };

  explicit TerminalKeyboard(Options options);

  // With wait false answers -1 at once when no byte is pending (an ESC that
  // is pending still waits the escape delay for its sequence).
  int16_t readKey(bool wait) override;

  // The terminal has been given back: from now on readKey answers -1 at once.
  void detach() { detached_ = true; }

 private:
  enum class Input { Bytes, Woken, Timeout, Closed };
  // Waits up to timeoutMs (-1: for ever) for input bytes or the wake
  // descriptor and reads what is there.
  Input fill(int timeoutMs);

  Options options_;
  uint8_t buffer_[256];
  size_t length_ = 0;
  bool closed_ = false;
  bool detached_ = false;
};

// The escape delay for the ESCDELAY variable (milliseconds; null when unset):
// 25 by default, at most 100 so a lone Esc never feels slow.
int escapeDelayFrom(const char* value);

}  // namespace quillon
