#pragma once
// A keyboard that plays back a script of key codes, for tests.
//
// When the script is exhausted, readKey(false) answers -1 and readKey(true)
// answers Esc, so a modal loop under test always ends instead of waiting for
// ever. After too many reads past the end it aborts: a loop that never ends
// is a fault in the code under test.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string_view>

#include "platform/keyboard.h"

namespace quillon {

class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  ScriptedKeyboard(std::initializer_list<int16_t> keys) : keys_(keys) {}

  int16_t readKey(bool wait) override;

  void push(int16_t key) { keys_.push_back(key); }
  // Each byte of text becomes one key (Enter for '\n').
  void type(std::string_view text);
  bool empty() const { return keys_.empty(); }
  size_t pending() const { return keys_.size(); }
  // Reads answered after the script ran out.
  int overruns() const { return overruns_; }

 private:
  std::deque<int16_t> keys_;
  int overruns_ = 0;
};

}  // namespace quillon
