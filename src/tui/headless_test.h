#pragma once
// Test support for the text interface: a fixture that installs an 80 x 25
// headless display and a scripted keyboard and starts every test with a
// fresh shadow copy, so flushes are compared with an empty display.

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_display.h"
#include "platform/scripted_keyboard.h"
#include "tui/display_flush.h"
#include "tui/win0.h"

namespace quillon {

// Characters of row r of a window's buffer, as a string.
inline std::string rowOf(const WIN0& w, int16_t r) {
  std::string s;
  for (int16_t c = 0; c < w.columns(); ++c) s += static_cast<char>(cellCharacter(w.cellAt(r, c)));
  return s;
}

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() { resetShadowCopy(); }
  ~HeadlessTest() override { resetShadowCopy(); }

  HeadlessDisplay display_{25, 80};
  ScriptedKeyboard keyboard_;
  ScopedDisplay displayGuard_{&display_};
  ScopedKeyboard keyboardGuard_{&keyboard_};
};

}  // namespace quillon
