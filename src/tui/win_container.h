#pragma once
// WinContainer: a window that holds child windows in a ring, one of them
// current (focused, painted last, offered input first).
//
// Ring order: a new child is inserted just before the current child and
// becomes current, so next leads from each child to the one created before
// it (and from the oldest to the newest), previous through the children in
// creation order.
//
// Messages travel down the chain of current children to the focused leaf;
// if the leaf does not take one, each container on the way back up gets its
// turn, innermost first. Messages posted anywhere end in the queue of the
// top-level container (root): the Screen or a modal dialog.
//
// A container owns its children and deletes them when it is destroyed. A
// top-level class whose children may post messages or unregister hot keys
// while they are deleted must call deleteChildren in its own destructor, so
// that those calls still reach it.

#include <cstdint>
#include <memory>

#include "tui/hotkey_table.h"
#include "tui/msg.h"
#include "tui/titled_window.h"

namespace quillon {

class Window;

class WinContainer : public TitledWindow {
 public:
  // No title, no children, id -1.
  WinContainer(int16_t rows, int16_t columns, int16_t top, int16_t left);
  ~WinContainer() override;

  bool isA(std::string_view name) const override;
  // Also hands the flag down to the current child.
  void setActive(bool on) override;

  // Paints the children, the current one last, then sets the current child
  // active according to this container's flag.
  virtual void paint();
  // direction > 0: the current child's previous becomes current (creation
  // order); < 0: its next. True when the current child changed.
  virtual bool cycleFocus(int16_t direction);
  // Offers m to every subtree, then to this container's handleMessage; the
  // number of handlers that took it. The current child is offered it twice.
  virtual int16_t broadcast(Msg& m);
  // The current child first, then by kind: key, command, list notification.
  virtual bool handleMessage(Msg& m);
  // Close (5) of a child: blanks its area here and deletes it.
  virtual bool handleCommand(CommandMsg& m);
  // F7 / F8 cycle the focus backwards / forwards.
  virtual bool handleKey(KeyBMsg& m);
  // List notifications; false here.
  virtual bool handleData(Msg& m);
  // Queues m for the top-level container's loop; false (m deleted) when
  // the queue is full.
  virtual bool postMessage(std::unique_ptr<Msg> m) = 0;
  // Position of this window's top-left cell on the screen.
  virtual void getOrigin(int16_t& row, int16_t& column) const;
  // The top-level container of this tree.
  virtual WinContainer* root();
  // Moves the focus along the path to the element with id; false (focus
  // unchanged) when no element of this subtree has it.
  virtual bool selectById(int16_t id);
  // Hot keys live in the top-level container; these do nothing here.
  virtual void registerHotkey(int16_t key, int16_t press, int16_t id);
  virtual void unregisterHotkey(int16_t key);

  // Links child into the ring as the new current child.
  // REQUIRES: child->parent() == this and child is in no ring.
  void addChild(Window* child);
  // Unlinks child (nothing if it is not a child); marks the children left
  // dirty so they repaint the area it covered. The previous child becomes
  // current if child was.
  void removeChild(Window* child);
  // True when w is a child; markOthersDirty marks the children passed
  // before it (walking next from the current child) dirty.
  bool contains(const WIN0* w, bool markOthersDirty);

  Window* currentChild() const { return current_; }
  int16_t childCount() const;
  int16_t id() const { return id_; }
  void setId(int16_t id) { id_ = id; }

 protected:
  // Deletes the current child until the ring is empty.
  void deleteChildren();
  // The hot-key rule of top-level containers: the most recent entry for the
  // key selects its element; with the press flag an Enter is posted. False
  // when no entry matches or the element was not found.
  bool dispatchHotkey(const HotkeyTable& table, const KeyBMsg& m);

 private:
  Window* findChild(const WIN0* w, bool markOthersDirty);

  Window* current_ = nullptr;
  int16_t id_ = -1;
};

}  // namespace quillon
