/*
 * Keeps the process's current display and keyboard as pointers it does not own. Each setter
 * returns the previous pointer so that a caller can put it back. display() and keyboard() need an
 * installed object, while readKey() and beep() also work without one.
 */
#include "platform/display.h"

#include <cassert>

#include "platform/keyboard.h"

namespace quillon {

namespace {
Display* g_display = nullptr;
Keyboard* g_keyboard = nullptr;
}  // namespace

Display& display() {
  assert(g_display != nullptr);
  return *g_display;
}

Display* setDisplay(Display* d) {
  Display* previous = g_display;
  g_display = d;
  return previous;
}

bool hasDisplay() { return g_display != nullptr; }

Keyboard& keyboard() {
  assert(g_keyboard != nullptr);
  return *g_keyboard;
}

Keyboard* setKeyboard(Keyboard* k) {
  Keyboard* previous = g_keyboard;
  g_keyboard = k;
  return previous;
}

bool hasKeyboard() { return g_keyboard != nullptr; }

int16_t readKey(bool wait) {
  // Pending output must be visible before a wait for the user starts.
  if (g_display != nullptr) g_display->update();
  return g_keyboard != nullptr ? g_keyboard->readKey(wait) : static_cast<int16_t>(-1);
}

void beep() {
  if (g_display != nullptr) g_display->bell();
}

}  // namespace quillon
