/*
 * Chooses the two arrow keys that move the focus from the window's own shape, and passes posted
 * messages on to the parent with the parent as their target.
 */
#include "tui/button_group.h"

#include <utility>

#include "platform/keys.h"

namespace quillon {

ButtonGroup::ButtonGroup(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                         int16_t left)
    : Window(parent, rows, columns, top, left) {
  setAttribute(attr::LightGrey);
  clear();
}

bool ButtonGroup::isA(std::string_view name) const {
  return name == "ButtonGroup" || Window::isA(name);
}

bool ButtonGroup::handleKey(KeyBMsg& m) {
  int16_t forward = key::None;
  int16_t backward = key::None;
  if (lastColumnIndex() < lastRowIndex()) {
    forward = key::Down;
    backward = key::Up;
  } else if (lastColumnIndex() > lastRowIndex()) {
    forward = key::Right;
    backward = key::Left;
  }
  // In a square group forward and backward are still key::None, so without this test a None key
  // would match forward and move the focus.
  if (m.key() == key::None) return false;
  if (m.key() == forward) return cycleFocus(+1);
  if (m.key() == backward) return cycleFocus(-1);
  return false;
}

bool ButtonGroup::postMessage(std::unique_ptr<Msg> m) {
  if (parent() == nullptr || !m) return false;
  // The target is set first because m is empty once it has been moved.
  m->setTarget(parent());
  return parent()->postMessage(std::move(m));
}

}  // namespace quillon
