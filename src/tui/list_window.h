#pragma once
// ListWindow: rows of text from a ListSource, one item per usable row, with
// one selected item (light blue; the other rows light grey), scrolling, the
// cursor keys, and notices to the surrounding windows.
//
// The frame is double while the window has the focus and single otherwise;
// the title sits in the top frame line, the source's status text (green) in
// the bottom one. Item texts are cut to one column less than the usable
// width, at most 127 characters.
//
// The window starts with no selection and needs a refresh; each paint
// redraws the rows when a refresh is due or the source reports a change.
// Only the visible items are asked for, so a source of any size pages at
// the same speed. When the selection moves (and after the refresh a paint
// makes because it was due, or because the selection had to be corrected)
// the window broadcasts a ListMsg (listnotice::Moved) from its parent;
// Enter and command 14 broadcast listnotice::Chosen. Each notice is sent
// only when the source wants notices of that kind.
//
// Keys: Enter, Up, Down, Page Up, Page Down, Home. Every other key (End,
// Tab included), a move beyond either end, and every key while the list is
// empty is declined, so it climbs to the surrounding window.
// Commands: 14 choose, 22 redraw, 23 reset; 5 closes as for any window.

#include <cstdint>
#include <string_view>

#include "tui/list_source.h"
#include "tui/window.h"

namespace quillon::cmd {
constexpr int16_t Choose = 14;     // choose the selected item (as Enter)
constexpr int16_t Redraw = 22;     // redraw the rows of a plain list
constexpr int16_t ResetList = 23;  // back to no selection, refresh due
}  // namespace quillon::cmd

namespace quillon {

class ListWindow : public Window {
 public:
  // The text width never exceeds this.
  static constexpr int16_t kMaxTextWidth = 127;

  // A Window, then setSource(source, title). source may be null (an empty
  // list until a source is set).
  ListWindow(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left,
             ListSource* source, const char* title);
  // Releases the source (deleting it when this was its last holder).
  ~ListWindow() override;

  bool isA(std::string_view name) const override;
  // The titled frame, then the source's status text on the bottom frame
  // line in attribute 2: centred when shorter than the window, otherwise
  // from column 0.
  int16_t drawFrame(uint8_t h, uint8_t v) override;
  // A change of the flag redraws the frame double (on) or single (off).
  void setActive(bool on) override;
  // Refreshes the rows when due or when the source changed (see above),
  // then the Window paint.
  void paint() override;
  // 14 -> notifyChosen; 22 -> refreshRows; 23 -> reset; else the Window's.
  bool handleCommand(CommandMsg& m) override;
  bool handleKey(KeyBMsg& m) override;

  // Shows source (taking a reference; the old source is released) under
  // title, and resets the list.
  virtual void setSource(ListSource* source, const char* title);
  // The selected item, -1 when none.
  virtual int32_t selectedIndex() const;
  // Selects index (clamped into the list), redraws and notifies; nothing
  // when index is already selected.
  virtual void setSelection(int32_t index);
  // Broadcast a Moved / Chosen notice when the source wants one; the
  // source's answer (false without a source).
  virtual bool notifyMoved();
  virtual bool notifyChosen();
  // No selection, first item on top, refresh due at the next paint.
  virtual void reset();
  // Redraws the frame and the visible rows, clamping the selection into
  // the list and scrolling it into view. True when the selection had to be
  // corrected.
  virtual bool refreshRows();
  // Draws one row at the cursor in the current attribute, blanking the
  // rest of the usable row. The row is one line: a line feed in the text is
  // shown as its character, never obeyed.
  virtual void drawItem(std::string_view text);

  ListSource* source() const { return holder_.get(); }
  // Index of the item shown in the first usable row.
  int32_t topItem() const { return topItem_; }
  bool refreshDue() const { return needsRefresh_; }

 private:
  bool notify(uint8_t kind);
  int32_t count() const;

  ListSourceHolder holder_;
  int32_t topItem_ = 0;
  int32_t selected_ = -1;
  bool needsRefresh_ = true;
};

}  // namespace quillon
