/*
 * Keeps child windows in a circular list linked through their own next_ and previous_ pointers,
 * with current_ as the only way in; a null current_ means no children. Adding, removing and
 * cycling change current_ and hand this container's active flag to the child that takes over.
 * Messages go to the current child first and are then sorted by kind, and a close command deletes
 * a child from within that path. Since a handler can change the ring, the paint and broadcast
 * loops fetch the following child before they call into one.
 */
#include "tui/win_container.h"

#include <algorithm>

#include "platform/keys.h"
#include "tui/window.h"

namespace quillon {

WinContainer::WinContainer(int16_t rows, int16_t columns, int16_t top, int16_t left)
    : TitledWindow(rows, columns, top, left) {}

WinContainer::~WinContainer() { deleteChildren(); }

bool WinContainer::isA(std::string_view name) const {
  return name == "WinContainer" || TitledWindow::isA(name);
}

void WinContainer::setActive(bool on) {
  TitledWindow::setActive(on);
  if (current_ != nullptr) current_->setActive(on);
}

void WinContainer::paint() {
  if (current_ == nullptr) return;
  // Starting behind the current child and stopping after it puts it last. A single child is its
  // own next_, so it is painted once.
  Window* child = current_->next_;
  for (;;) {
    Window* following = child->next_;
    child->paint();
    if (child == current_) break;
    child = following;
  }
  current_->setActive(active_);
}

bool WinContainer::cycleFocus(int16_t direction) {
  if (current_ == nullptr || direction == 0) return false;
  Window* old = current_;
  // In a ring of one both links lead back to the same child, which counts as no change.
  Window* chosen = direction > 0 ? old->previous_ : old->next_;
  if (chosen == old) return false;
  // Changed before the setActive calls, so code they run already sees the new current child.
  current_ = chosen;
  old->setActive(false);
  chosen->setActive(active_);
  markDirty();
  return true;
}

int16_t WinContainer::broadcast(Msg& m) {
  int count = 0;
  if (current_ != nullptr) {
    Window* start = current_;
    Window* child = start;
    do {
      Window* following = child->next_;
      count += child->broadcast(m);
      // The loop also ends when a handler has emptied the ring, since start would then not come
      // round again.
      child = following;
    } while (child != start && current_ != nullptr);
  }
  // handleMessage begins with the current child, which the loop has already visited; that is the
  // second offer.
  if (handleMessage(m)) ++count;
  // The sum is kept as an int and capped before it is narrowed to 16 bits.
  return static_cast<int16_t>(std::min(count, 0x7FFF));
}

// The kind only picks the branch. isA confirms the class before the cast, because a message of
// another class may carry the same kind.
bool WinContainer::handleMessage(Msg& m) {
  if (current_ != nullptr && current_->handleMessage(m)) return true;
  switch (m.kind()) {
    case msgkind::Key:
      return m.isA("KeyBMsg") && handleKey(static_cast<KeyBMsg&>(m));
    case msgkind::Command:
      return m.isA("CommandMsg") && handleCommand(static_cast<CommandMsg&>(m));
    case msgkind::List:
      return handleData(m);
    default:
      return false;
  }
}

bool WinContainer::handleCommand(CommandMsg& m) {
  if (m.command() != cmd::Close || m.target() == nullptr) return false;
  Window* child = findChild(m.target(), false);
  if (child == nullptr) return false;
  if (hasCells()) {
    const Window::Area& a = child->area();
    // bottom and right are exclusive, and the area is clipped to this window's cells. A 2 by 3
    // child at 5, 6 blanks rows 5 to 6 and columns 6 to 8. This has to happen before the delete,
    // as the area belongs to the child.
    const int rowEnd = std::min<int>(a.bottom, rows());
    const int columnBegin = std::max<int>(a.left, 0);
    const int columnEnd = std::min<int>(a.right, columns());
    for (int r = std::max<int>(a.top, 0); r < rowEnd; ++r) {
      if (columnEnd > columnBegin) blankCells(r, columnBegin, columnEnd - columnBegin);
    }
    // The blanks must reach the display even if no other child repaints.
    markDirty();
  }
  delete child;
  return true;
}

bool WinContainer::handleKey(KeyBMsg& m) {
  if (m.key() == key::F7) return cycleFocus(-1);
  if (m.key() == key::F8) return cycleFocus(+1);
  return false;
}

bool WinContainer::handleData(Msg&) { return false; }

void WinContainer::getOrigin(int16_t& row, int16_t& column) const {
  row = top_;
  column = left_;
}

WinContainer* WinContainer::root() { return this; }

// Searches depth first, with the current child's subtree before its siblings and this container's
// own id last. A miss cycles once through the ring, so three children mean three steps and the
// focus ends where it began.
bool WinContainer::selectById(int16_t id) {
  if (current_ != nullptr) {
    Window* start = current_;
    // Bounded by the ring's size in case an overridden cycleFocus skips the
    // child where the search began.
    for (int16_t n = childCount(); n > 0; --n) {
      if (current_->selectById(id)) return true;
      cycleFocus(+1);
      if (current_ == start) break;
    }
  }
  return id_ == id;
}

void WinContainer::registerHotkey(int16_t, int16_t, int16_t) {}

void WinContainer::unregisterHotkey(int16_t) {}

void WinContainer::addChild(Window* child) {
  if (child == nullptr) return;
  if (current_ == nullptr) {
    child->next_ = child;
    child->previous_ = child;
  } else {
    child->next_ = current_;
    child->previous_ = current_->previous_;
    // The old neighbour must be linked to child before the next line overwrites
    // current_->previous_, which is the way to reach it. With C current over A and B, a new D gets
    // next C and previous A.
    current_->previous_->next_ = child;
    current_->previous_ = child;
    current_->setActive(false);
  }
  current_ = child;
  child->markDirty();
  child->setActive(active_);
}

void WinContainer::removeChild(Window* child) {
  // Looked up first, so removing a child that was already unlinked, as its destructor may do,
  // changes nothing.
  Window* found = findChild(child, false);
  if (found == nullptr) return;
  if (found->next_ == found) {
    current_ = nullptr;
  } else {
    found->previous_->next_ = found->next_;
    found->next_->previous_ = found->previous_;
    if (found == current_) {
      // The previous child is the one created next, or the oldest when the newest is removed.
      current_ = found->previous_;
      current_->setActive(active_);
    }
  }
  found->next_ = nullptr;
  found->previous_ = nullptr;
  // Every child left may lie under the area the removed one covered (the
  // current child, in front, has nobody passed before it), and a close has
  // blanked that area: all of them are copied in again.
  if (current_ != nullptr) {
    Window* other = current_;
    do {
      other->markDirty();
      other = other->next_;
    } while (other != current_);
  }
}

bool WinContainer::contains(const WIN0* w, bool markOthersDirty) {
  return findChild(w, markOthersDirty) != nullptr;
}

// Only compares addresses and does not read through w, so it can be asked about a window that is
// no longer a child.
Window* WinContainer::findChild(const WIN0* w, bool markOthersDirty) {
  if (current_ == nullptr || w == nullptr) return nullptr;
  Window* found = nullptr;
  Window* child = current_;
  do {
    if (child == w) found = child;
    child = child->next_;
  } while (found == nullptr && child != current_);
  if (found != nullptr && markOthersDirty) {
    // Runs from the current child up to, but not including, the one found; finding the current
    // child itself marks nothing.
    for (child = current_; child != found; child = child->next_) child->markDirty();
  }
  return found;
}

int16_t WinContainer::childCount() const {
  if (current_ == nullptr) return 0;
  int n = 0;
  const Window* child = current_;
  do {
    ++n;
    child = child->next_;
  } while (child != current_ && n < 0x7FFF);
  return static_cast<int16_t>(n);
}

void WinContainer::deleteChildren() {
  while (current_ != nullptr) {
    // Unlinked first so the ring empties even if the child is not linked
    // back to this container; it keeps its parent pointer, so its
    // destructor can still reach the top-level container.
    Window* child = current_;
    removeChild(child);
    delete child;
  }
}

// Enter is posted only once the element has been selected, and it goes through the queue, so it is
// handled after the focus has moved.
bool WinContainer::dispatchHotkey(const HotkeyTable& table, const KeyBMsg& m) {
  const HotkeyTable::Entry* entry = table.find(m.key());
  if (entry == nullptr) return false;
  const bool selected = selectById(entry->id);
  if (selected && entry->press == 1) {
    postMessage(std::make_unique<KeyBMsg>(key::Enter, nullptr, false));
  }
  return selected;
}

}  // namespace quillon
