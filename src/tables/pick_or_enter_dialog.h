#pragma once
// PickOrEnterDialog: the user types a text or picks one of a name list's
// texts; a typed text joins the list for next time. Used to offer the
// values entered before (card files, vehicles, charge codes).
//
// Layout for rows R and columns C: centred on the owner, titled, double
// frame. The PickList control at row 1, column 1, R - 3 by C - 2: its row 0
// is the entry line editing the data field, the list of names fills the
// R - 4 rows below it. On row R - 2 "~O~k" (0) at column 1 and "~C~ancel"
// (3) at column (C - 2) / 2 + 1, both (C - 2) / 2 wide. The focus starts on
// the PickList.
//
// Inside the PickList, Up and Down go to the list and every other key to the
// entry line, except Tab and Shift-Tab, which are left to the dialog. Enter
// goes to the list when the line is blank or the list was moved since the
// line was last edited: choosing a row types its text over the entry line
// from its start, clears the rest of the line and moves the focus on to Ok.
// Otherwise Enter keeps the line's text (typed, or the value it opened
// with) and moves on to Ok, so a row the user did not choose never replaces
// it. Typing past the end of the entry line moves the focus on to Ok as well.
//
// run: the modal loop; after Ok (0) the data field holds the typed or picked
// text, and that text (at most 39 characters, blanks trimmed at both ends)
// is added to the name list unless it is empty. Cancel or Esc answer 3.
//
// The dialog owns neither the name list nor the data field.

#include <cstdint>
#include <string_view>

#include "tables/name_list.h"
#include "tui/abs_dat_field.h"
#include "tui/dialog_element.h"
#include "tui/list_window.h"
#include "tui/modal_dialog.h"
#include "tui/text_entry_field.h"

namespace quillon {

// The entry line over the list, as one dialog element. Its id is the data
// field's element id. It validates (and so stores) through its entry line.
class PickList : public DialogElement {
 public:
  // names and field may be null (no rows / no entry line).
  // REQUIRES: names and field outlive the control.
  PickList(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left,
           NameList* names, AbsDatField* field);

  bool isA(std::string_view name) const override;
  // Keys as routed above; other messages as in any container.
  bool handleMessage(Msg& m) override;
  // The list's chosen-row notice: picks that row.
  bool handleData(Msg& m) override;
  // Shows the focus on both parts: the list's frame and the entry line's
  // cursor. The cells keep their colours.
  void setActive(bool on) override;
  // The entry line keeps its place inside the control: moving the focus
  // moves it among the dialog's controls.
  bool cycleFocus(int16_t direction) override;
  // This control or its entry line has id; the focus is not moved.
  bool selectById(int16_t id) override;
  // The entry line's validate; 0 without one.
  int16_t validate() override;

  // Null when it could not be made.
  TextEntryField* entryLine() const { return entry_; }
  ListWindow* list() const { return list_; }

 private:
  // Types text over the entry line and moves the focus on.
  void pick(std::string_view text);

  static bool blank(std::string_view text);

  ListWindow* list_ = nullptr;       // owned as a child
  TextEntryField* entry_ = nullptr;  // owned as a child
  bool listMoved_ = false;  // Up or Down since the line was last edited or picked
  bool picking_ = false;
  bool lineFull_ = false;  // the entry line filled up while picking
};

class PickOrEnterDialog : public ModalDialog {
 public:
  // names and field may be null.
  // REQUIRES: names and field outlive the dialog.
  PickOrEnterDialog(WinContainer* owner, int16_t rows, int16_t columns, const char* title,
                    NameList* names, AbsDatField* field);

  bool isA(std::string_view name) const override;
  // 0 (Ok) or 3 (Cancel); see above.
  int16_t run() override;

  // The most characters of the confirmed text that go into the name list.
  static constexpr int16_t kMaxAdded = 39;

  PickList* pickList() const { return pickList_; }
  NameList* names() const { return names_; }

 private:
  NameList* names_;
  AbsDatField* field_;
  PickList* pickList_ = nullptr;  // owned as a child
};

}  // namespace quillon
