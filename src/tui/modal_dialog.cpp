#include "tui/modal_dialog.h"

#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/keys.h"
#include "tui/dialog_element.h"
#include "tui/display_flush.h"
#include "tui/next_message.h"
#include "tui/window.h"

namespace quillon {

ModalDialog::ModalDialog(WinContainer* owner, int16_t rows, int16_t columns, int16_t top,
                         int16_t left)
    : WinContainer(rows, columns, top, left), owner_(owner) {
  setAttribute(attr::LightCyan);
  clear();
  active_ = true;
}

ModalDialog::~ModalDialog() {
  // While this is still a ModalDialog: buttons unregister their hot keys
  // here as they go.
  deleteChildren();
}

bool ModalDialog::isA(std::string_view name) const {
  return name == "ModalDialog" || WinContainer::isA(name);
}

void ModalDialog::paint() {
  WinContainer::paint();
  if (dirty_) {
    flushToDisplay(cells(), rows(), columns(), top_, left_);
    dirty_ = false;
  }
  if (hasDisplay()) display().update();
}

bool ModalDialog::handleKey(KeyBMsg& m) {
  switch (m.key()) {
    case key::Esc:
      postMessage(std::make_unique<CommandMsg>(cmd::Cancel, this));
      return true;
    case key::Tab:
      cycleFocus(+1);
      return true;
    case key::ShiftTab:
      cycleFocus(-1);
      return true;
    default:
      return dispatchHotkey(hotkeys_, m);
  }
}

bool ModalDialog::handleCommand(CommandMsg& m) {
  result_ = m.command();
  switch (m.command()) {
    case cmd::Ok:
      running_ = !validateElements();
      return true;
    case cmd::Cancel:
      running_ = false;
      return true;
    default:
      return WinContainer::handleCommand(m);
  }
}

bool ModalDialog::validateElements() {
  Window* start = currentChild();
  if (start == nullptr) return true;
  // Bounded by the ring's size in case an overridden cycleFocus never
  // comes back to the start.
  for (int16_t n = childCount(); n > 0; --n) {
    cycleFocus(+1);
    Window* child = currentChild();
    if (child->isA("DialogElement") && static_cast<DialogElement*>(child)->validate() != 0) {
      return false;
    }
    if (child == start) break;
  }
  return true;
}

bool ModalDialog::postMessage(std::unique_ptr<Msg> m) { return queue_.put(std::move(m)); }

void ModalDialog::registerHotkey(int16_t key, int16_t press, int16_t id) {
  hotkeys_.add(key, press, id);
}

void ModalDialog::unregisterHotkey(int16_t key) { hotkeys_.remove(key); }

int16_t ModalDialog::run() {
  running_ = true;
  while (running_) {
    paint();
    std::unique_ptr<Msg> m = nextMessage(queue_, insertMode_);
    if (m) handleMessage(*m);
  }
  repaintOwner();
  return result_;
}

namespace {
// True when the rectangle (top, left, rows, columns) lies inside w, both in
// screen coordinates.
bool coveredBy(const WinContainer& w, int top, int left, int rows, int columns) {
  int16_t wTop = 0;
  int16_t wLeft = 0;
  w.getOrigin(wTop, wLeft);
  return top >= wTop && left >= wLeft && top + rows <= wTop + w.rows() &&
         left + columns <= wLeft + w.columns();
}
}  // namespace

void ModalDialog::repaintOwner() {
  if (owner_ == nullptr) return;
  // Only a top-level container reaches the display: an owner inside one is
  // repainted through it.
  std::vector<WinContainer*> chain{owner_->root()};
  if (!coveredBy(*chain.back(), top_, left_, rows(), columns())) {
    // The dialog also covered what lies outside its owner: repaint the
    // owners' owners first, then each dialog again over them.
    // Bounded: a dialog never owns itself, but a cycle must not hang.
    while (chain.back()->isA("ModalDialog") && chain.size() < 64) {
      WinContainer* below = static_cast<ModalDialog*>(chain.back())->owner();
      if (below == nullptr) break;
      chain.push_back(below->root());
    }
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->markDirty();
    (*it)->paint();
  }
}

}  // namespace quillon
