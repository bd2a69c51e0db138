#pragma once
// Screen: the top-level container that owns the display and runs the main
// message loop. It is as large as the display, at (0, 0); its queue holds up
// to 47 messages and its hot-key table 64 entries.
//
// The loop: paint (only changed cells reach the display), take the next
// message (the queue first, then a key), dispatch it, beep when nobody
// handled it; until command 4 (Exit). Command 5 (Close) deletes the child
// window given as its target.
//
// The size is the installed display's (25 x 80 when none is installed yet;
// nothing is shown until one is). run reads keys from the installed keyboard.

#include <cstdint>
#include <memory>

#include "tui/hotkey_table.h"
#include "tui/message_queue.h"
#include "tui/win_container.h"

namespace quillon {

class Screen : public WinContainer {
 public:
  static constexpr int16_t kQueueSlots = 48;
  static constexpr int16_t kHotkeys = 64;

  // Sized from the display; active, running, insert mode on; cleared and
  // painted, which blanks the display.
  Screen();
  // Leaves a blank screen in the Screen's attribute with the cursor at the
  // top left, then deletes the children and pending messages.
  ~Screen() override;

  bool isA(std::string_view name) const override;

  // The container paint, then this buffer to the display when it changed,
  // and the display updated.
  void paint() override;
  // Exit (4) ends the loop; otherwise the container handling.
  bool handleCommand(CommandMsg& m) override;
  // Hot keys first, then the container's keys.
  bool handleKey(KeyBMsg& m) override;
  bool postMessage(std::unique_ptr<Msg> m) override;
  void registerHotkey(int16_t key, int16_t press, int16_t id) override;
  void unregisterHotkey(int16_t key) override;
  // The oldest queued message, otherwise a key (Insert flips the mode).
  virtual std::unique_ptr<Msg> nextMessage();

  // The main message loop; returns after Exit.
  void run();

  bool isRunning() const { return running_; }
  bool insertMode() const { return insertMode_; }
  const MessageQueue& queue() const { return queue_; }
  const HotkeyTable& hotkeys() const { return hotkeys_; }

 private:
  bool running_ = true;
  bool insertMode_ = true;
  MessageQueue queue_{kQueueSlots};
  HotkeyTable hotkeys_{kHotkeys};
};

// The process's running screen: the owner of message boxes opened where no
// other window is at hand. Set by whoever creates the application's Screen;
// a Screen being destroyed clears it if it is the one set.
Screen* runningScreen();
void setRunningScreen(Screen* screen);

}  // namespace quillon
