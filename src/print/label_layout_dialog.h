#pragma once
// The Label Layout dialog: the user picks or edits the label format to
// print with, a record of the label format table (label_format.h). 7 rows
// by 70 columns centred on the owner, titled "Label Layout", double frame:
//
//   row 1  "Offsets" (24)  "Label Size" (34)  "Labels on page" (46)
//   row 2  "Format Name" (2)  "top" (24) "left" (29)  "horz" (34) "vert" (40)
//          "horz" (46) "vert" (52)  "Want FF" (61)
//   row 3  entries under the labels: FMTNAME (2, 21 wide), OFFS_TOP (24, 4),
//          OFFS_LFT (29, 4), LAB_WIDE (34, 4), LAB_HIGH (40, 4),
//          LABS_HOR (46, 3), LABS_VER (52, 3), DO_FF (61, 2)
//   row 5  "~O~k" 0 (2), "~C~ancel" 3 (12), "~N~ext" 7 (30), "~P~rev" 8
//          (40), "~A~dd" 16 (50)
// Labels in attribute 2; the numbers are edited as numbers, DO_FF as T or
// F. The focus starts on Cancel.
//
// The dialog starts on the table's first record; an empty table gets a
// new blank record at once (Add). Next, Prev and Add first store the
// entries into the format and check it: a failed check shows its message
// (title "Label Layout", Ok and Cancel); Cancel ends the dialog, Ok drops
// the typed values (the record is read again) and puts the focus on the
// offending entry. A format that passes is written, then Next and Prev
// move in record-number order (staying at either end) and Add appends a
// blank record with the focus on the name.
//
// run: 0 when Ok ended the dialog on a format that passes the checks (it is
// written first), 3 for Cancel or Esc; Ok on a failing format keeps the
// dialog open with the typed values, the focus on the last offending
// entry. The format object holds the format to print with.
//
// REQUIRES: the table and the format outlive the dialog.

#include <cstdint>
#include <string_view>

#include "tui/modal_dialog.h"

namespace quillon::cmd {
constexpr int16_t Next = 7;
constexpr int16_t Prev = 8;
constexpr int16_t Add = 16;
}  // namespace quillon::cmd

namespace quillon {

class LabelFormat;
class Table;

class LabelLayoutDialog : public ModalDialog {
 public:
  static constexpr int16_t kRows = 7;
  static constexpr int16_t kColumns = 70;

  LabelLayoutDialog(WinContainer* owner, Table* formats, LabelFormat* format);

  bool isA(std::string_view name) const override;
  // Next, Prev and Add (see above); the rest as in any dialog.
  bool handleCommand(CommandMsg& m) override;
  int16_t run() override;

  // Checks the format's stored values: 0 when they pass (or the format is
  // on no table), 3 when the last message was answered with Cancel, -1
  // when with Ok (the focus is then on the last offending entry).
  int16_t validate();

 private:
  // Every entry shows the format's value / stores its value into it.
  void loadFields();
  void storeFields();
  // The command's move, after the current format passed and was written.
  void move(int16_t command);

  Table* formats_;
  LabelFormat* format_;
};

}  // namespace quillon
