/*
 * Paints the window tree into this container's cells, sends them to the display when they changed,
 * then takes one message and dispatches it, again and again until an Exit command arrives. Key
 * messages try the hot-key table before the container's own handling, and posted messages wait in
 * the queue that nextMessage empties before it reads a key. Every display access is guarded, so a
 * Screen also works with none installed.
 */
#include "tui/screen.h"

#include <utility>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "tui/display_flush.h"
#include "tui/next_message.h"

namespace quillon {

namespace {
Screen* g_runningScreen = nullptr;
}

Screen* runningScreen() { return g_runningScreen; }
void setRunningScreen(Screen* screen) { g_runningScreen = screen; }

namespace {
// The usual text mode stands in when no display is installed yet.
int16_t displayRows() { return static_cast<int16_t>(hasDisplay() ? display().rows() : 25); }
int16_t displayColumns() { return static_cast<int16_t>(hasDisplay() ? display().columns() : 80); }
}  // namespace

Screen::Screen() : WinContainer(displayRows(), displayColumns(), 0, 0) {
  active_ = true;
  running_ = true;
  insertMode_ = true;
  clearAndHome();
  paint();
}

Screen::~Screen() {
  clearAndHome();
  if (hasCells()) flushToDisplay(cells(), rows(), columns(), top_, left_);
  dirty_ = false;
  if (hasDisplay()) display().update();
  // While this is still a Screen, so that children can unregister hot keys
  // and post while they go.
  deleteChildren();
  if (g_runningScreen == this) g_runningScreen = nullptr;
}

bool Screen::isA(std::string_view name) const {
  return name == "Screen" || WinContainer::isA(name);
}

void Screen::paint() {
  WinContainer::paint();
  if (dirty_) {
    flushToDisplay(cells(), rows(), columns(), top_, left_);
    // Cleared once flushed, so a repaint without changes skips the flush and only updates the
    // display.
    dirty_ = false;
  }
  if (hasDisplay()) display().update();
}

bool Screen::handleCommand(CommandMsg& m) {
  if (m.command() == cmd::Exit) {
    running_ = false;
    return true;
  }
  return WinContainer::handleCommand(m);
}

bool Screen::handleKey(KeyBMsg& m) {
  // A key whose registered id no child has is declined here and goes on to the container.
  if (dispatchHotkey(hotkeys_, m)) return true;
  return WinContainer::handleKey(m);
}

bool Screen::postMessage(std::unique_ptr<Msg> m) { return queue_.put(std::move(m)); }

void Screen::registerHotkey(int16_t key, int16_t press, int16_t id) {
  hotkeys_.add(key, press, id);
}

void Screen::unregisterHotkey(int16_t key) { hotkeys_.remove(key); }

std::unique_ptr<Msg> Screen::nextMessage() { return quillon::nextMessage(queue_, insertMode_); }

void Screen::run() {
  // Set again so that run can be called after an earlier Exit.
  running_ = true;
  do {
    paint();
    std::unique_ptr<Msg> m = nextMessage();
    // A null message is skipped silently, without a beep.
    if (m && !handleMessage(*m)) beep();
  } while (running_);
}

}  // namespace quillon
