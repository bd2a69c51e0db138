#pragma once
// ModalDialog: a top-level container placed in screen coordinates over its
// owner (the Screen or another dialog), with its own message queue (47
// messages), hot-key table (32 entries) and insert mode (starting in
// overwrite). run() loops until a command ends the dialog and answers that
// command: 0 Ok, 3 Cancel, or a command a derived dialog treats as final.
//
// The loop: paint (straight onto the display at the dialog's position; its
// buffer never goes into the owner's), take the oldest queued message or
// else a key, dispatch it; messages nobody handles are dropped without a
// beep. When the loop ends the owner is repainted over the area the dialog
// covered.
//
// Keys the focused element declines: Esc posts Cancel (3), Tab and
// Shift-Tab move the focus, anything else goes through the hot keys.
// Ok (0) ends the dialog only when every element accepts its content: each
// DialogElement is asked to validate (and so stores its value); the first
// that refuses keeps the dialog running with the focus on it.
//
// The dialog deletes its elements; its creator deletes the dialog.

#include <cstdint>
#include <memory>

#include "tui/hotkey_table.h"
#include "tui/message_queue.h"
#include "tui/win_container.h"

namespace quillon {

namespace cmd {
constexpr int16_t Ok = 0;
constexpr int16_t Yes = 1;
constexpr int16_t No = 2;
constexpr int16_t Cancel = 3;
}  // namespace cmd

class ModalDialog : public WinContainer {
 public:
  static constexpr int16_t kQueueSlots = 48;
  static constexpr int16_t kHotkeys = 32;

  // Attribute 0x0B, cleared, active, not running, overwrite mode, result 0.
  // owner may be null (nothing is repainted when the dialog ends).
  ModalDialog(WinContainer* owner, int16_t rows, int16_t columns, int16_t top, int16_t left);
  ~ModalDialog() override;

  bool isA(std::string_view name) const override;

  // The children, then this buffer onto the display when it changed.
  void paint() override;
  bool handleKey(KeyBMsg& m) override;
  // Records the command as the result; Ok runs the validation round, Cancel
  // ends the dialog; Close (5) of a child as in every container; other
  // commands are left to derived dialogs (false).
  bool handleCommand(CommandMsg& m) override;
  // Into this dialog's own queue.
  bool postMessage(std::unique_ptr<Msg> m) override;
  void registerHotkey(int16_t key, int16_t press, int16_t id) override;
  void unregisterHotkey(int16_t key) override;

  // The nested message loop; answers the command that ended it.
  virtual int16_t run();

  WinContainer* owner() const { return owner_; }
  bool isRunning() const { return running_; }
  bool insertMode() const { return insertMode_; }
  int16_t result() const { return result_; }
  const MessageQueue& queue() const { return queue_; }
  const HotkeyTable& hotkeys() const { return hotkeys_; }

 protected:
  void setRunning(bool on) { running_ = on; }
  void setResult(int16_t command) { result_ = command; }

 private:
  // The Ok check: false (and the focus on the element) when one refuses.
  bool validateElements();
  // Redraws what the dialog covered: the owner, and when the dialog reached
  // beyond it, the owners below it too, outermost first.
  void repaintOwner();

  MessageQueue queue_{kQueueSlots};
  HotkeyTable hotkeys_{kHotkeys};
  bool running_ = false;
  bool insertMode_ = false;
  int16_t result_ = 0;
  WinContainer* owner_;
};

}  // namespace quillon
