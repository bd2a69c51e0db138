/*
 * Places a container inside another and answers for it up the parent chain. Origins, posted
 * messages, hotkeys and root lookups climb through parent_, whereas painting hands the cells up
 * one level per window. Key handling works from the cursor position, and its result tells the
 * caller whether the key was taken.
 */
#include "tui/window.h"

#include <utility>

#include "platform/display.h"
#include "platform/keys.h"

namespace quillon {

Window::Window(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left)
    : WinContainer(rows, columns, top, left),
      area_{left, top, static_cast<int16_t>(left + columns), static_cast<int16_t>(top + rows)},
      parent_(parent) {
  if (parent_ != nullptr) parent_->addChild(this);
}

Window::~Window() {
  // A child window's destructor calls removeChild() on this object, so the children go while it is
  // still whole.
  deleteChildren();
  if (parent_ != nullptr) parent_->removeChild(this);
}

bool Window::isA(std::string_view name) const {
  return name == "Window" || WinContainer::isA(name);
}

void Window::placeCursor() {
  if (!hasDisplay()) return;
  int16_t row = 0;
  int16_t column = 0;
  getOrigin(row, column);
  // Display positions count from 1, rows and columns here from 0.
  display().setPosition(row + cursorRow_ + 1, column + cursorColumn_ + 1);
}

void Window::paint() {
  WinContainer::paint();
  // Tested after the children have painted, since their copies land in this buffer.
  if (!dirty_) return;
  if (parent_ != nullptr) parent_->copyCellsIn(cells(), rows(), columns(), top_, left_);
  dirty_ = false;
}

bool Window::handleKey(KeyBMsg& m) {
  const int16_t row = cursorRow_;
  const int16_t column = cursorColumn_;
  const int16_t k = m.key();
  switch (k) {
    case key::Tab:
      return cycleFocus(+1);
    case key::ShiftTab:
      return cycleFocus(-1);
    case key::Up:
      moveTo(static_cast<int16_t>(row - 1), column);
      return true;
    case key::Down:
      moveTo(static_cast<int16_t>(row + 1), column);
      return true;
    case key::Left:
      moveTo(row, static_cast<int16_t>(column - 1));
      return true;
    case key::Right:
      moveTo(row, static_cast<int16_t>(column + 1));
      return true;
    case key::Backspace:
      // A refused move, as at column 0, deletes nothing, yet the key still counts as taken.
      if (moveTo(row, static_cast<int16_t>(column - 1)) == 0) deleteChar();
      return true;
    case key::Home:
      moveTo(0, 0);
      return true;
    case key::End:
      moveTo(row, lastColumn());
      return true;
    case key::Insert:
      return true;  // the mode was flipped when the key was read
    case key::Delete:
      return deleteChar() == 0;
    default:
      break;
  }
  // Enter lies outside the printable range 32 to 126, so it is named by itself.
  if (k == key::Enter || (k >= 32 && k <= 126)) {
    const uint8_t c = static_cast<uint8_t>(k);
    return (m.insertMode() ? insertChar(c) : putChar(c)) == 0;
  }
  return false;
}

bool Window::postMessage(std::unique_ptr<Msg> m) {
  // Without a parent the message is not passed on; it is destroyed with the parameter.
  return parent_ != nullptr && parent_->postMessage(std::move(m));
}

void Window::getOrigin(int16_t& row, int16_t& column) const {
  row = top_;
  column = left_;
  if (parent_ == nullptr) return;
  int16_t parentRow = 0;
  int16_t parentColumn = 0;
  parent_->getOrigin(parentRow, parentColumn);
  row = static_cast<int16_t>(row + parentRow);
  column = static_cast<int16_t>(column + parentColumn);
}

WinContainer* Window::root() { return parent_ != nullptr ? parent_->root() : this; }

void Window::registerHotkey(int16_t key, int16_t press, int16_t id) {
  if (parent_ != nullptr) parent_->registerHotkey(key, press, id);
}

void Window::unregisterHotkey(int16_t key) {
  if (parent_ != nullptr) parent_->unregisterHotkey(key);
}

}  // namespace quillon
