#pragma once
// Window: a container that is also a child of another container. Its
// constructor links it into the parent's ring as the focused child; its
// destructor deletes its own children and unlinks it.
//
// Painting copies the window's buffer into the parent's at (top, left) when
// it changed. Keys not taken by a child get the editing rules of a plain
// text window (cursor keys, Tab among its children, typing).

#include <cstdint>
#include <memory>

#include "tui/win_container.h"

namespace quillon {

class Window : public WinContainer {
 public:
  // Where the window lies in its parent: right = left + columns,
  // bottom = top + rows (both exclusive).
  struct Area {
    int16_t left, top, right, bottom;
  };

  // REQUIRES: parent != nullptr (a null parent leaves the window unlinked:
  // it posts nothing and is its own root).
  Window(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left);
  ~Window() override;

  bool isA(std::string_view name) const override;
  // At the window's screen origin (getOrigin) plus the cursor.
  void placeCursor() override;

  // Children, then this window's buffer into the parent when dirty.
  void paint() override;
  // Tab / Shift-Tab among the children, cursor keys, Backspace, Delete,
  // Enter and printable characters (insert or overwrite per the message).
  bool handleKey(KeyBMsg& m) override;
  bool postMessage(std::unique_ptr<Msg> m) override;
  void getOrigin(int16_t& row, int16_t& column) const override;
  WinContainer* root() override;
  void registerHotkey(int16_t key, int16_t press, int16_t id) override;
  void unregisterHotkey(int16_t key) override;

  WinContainer* parent() const { return parent_; }
  Window* previous() const { return previous_; }
  Window* next() const { return next_; }
  const Area& area() const { return area_; }

 private:
  friend class WinContainer;  // maintains the ring links

  Window* previous_ = nullptr;
  Window* next_ = nullptr;
  Area area_;
  WinContainer* parent_;
};

}  // namespace quillon
