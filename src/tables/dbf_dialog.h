#pragma once
// DbfDialog: the modal dialog in which one record is edited. Record
// managers derive their edit and new dialogs from it, place one entry field
// per record field (bound to the record's data fields, all of the dialog's
// data group) and add a button bar (dbf_button_bars.h) on buttonRow().
//
// run: the entry fields are loaded from the record (a Load data message to
// the data group), then the modal loop runs. After a confirm (Ok, command
// 0; the entry fields have stored their values into the record) the record
// validates itself: a message is shown (titled with the dialog's title),
// the focus goes to the control it names and the loop runs again with the
// typed values kept. A valid record is written: 0 or 40 (nothing changed,
// nothing written) answers 0; any other result shows "Error %d saving
// object" and the loop runs again, so the user may correct, Undo or
// cancel. Both messages stand over the dialog, which stays on the display
// with the typed values. Any other end of the loop (3 for Cancel or Esc) is answered as it
// is, and the record keeps what was stored into it until its owner
// re-reads it.
//
// Undo (command 6, when the base dialog does not take it): the record is
// re-read, dropping its unsaved changes, and the fields are loaded again. A
// new record (record number 0) is not re-read, since re-reading would
// discard it: its fields are only loaded again.
//
// The dialog never deletes the record.

#include <cstdint>
#include <string_view>

#include "tui/modal_dialog.h"

namespace quillon::cmd {
constexpr int16_t Undo = 6;
}  // namespace quillon::cmd

namespace quillon {

class DbObject;

class DbfDialog : public ModalDialog {
 public:
  // Centred on parent, titled, double frame. dataGroup: the group number of
  // the record's data fields. REQUIRES: record outlives the dialog.
  DbfDialog(WinContainer* parent, int16_t rows, int16_t columns, const char* title,
            int16_t dataGroup, DbObject* record);

  bool isA(std::string_view name) const override;
  bool handleCommand(CommandMsg& m) override;
  int16_t run() override;

  // Every entry field of the data group shows its data field's value.
  void loadFields();

  int16_t dataGroup() const { return dataGroup_; }
  DbObject* record() const { return record_; }
  // The row for the button bar: the last row index - 2.
  int16_t buttonRow() const { return buttonRow_; }

 private:
  // The modal loop's end took the dialog off the display; a message about
  // the record is shown over it, so it is put back first.
  void showAgain();

  int16_t dataGroup_;
  DbObject* record_;
  int16_t buttonRow_;
};

}  // namespace quillon
