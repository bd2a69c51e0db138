#pragma once
// SelectAccountDialog: browses, adds and edits the accounts table and
// answers the account chosen. The dialog loads and edits an Account record
// in place; the caller owns the record and the table.
//
// 70 x 6, centred on the owner, double frame, no title: labels on row 1,
// the ACCOUNT_ID (13 cells) and ACCNT_DESC (41 cells) entries on row 2,
// and on row 4 "~S~elect" (0), "~C~ancel" (3), "~N~ext" (7), "~P~rev" (8)
// and "~A~dd" (16), 8 wide each. The focus starts on Next. The table's
// first record (record order) is loaded; an empty table starts in add
// state (an Add is queued).
//
// Every command first stores the entries into the record and checks it:
// an unbound record passes; a refused one shows its message ("Select
// Account", Ok and Cancel): Cancel drops the edits (Reload) and passes, Ok
// returns to the entry named and fails; a valid record is written (40,
// nothing changed, passes; any other failure fails and the dialog stays).
//
//   Select     passes: ends with 0, or with 3 when the record is unbound
//   Cancel     ends with 3; what earlier commands wrote stays written
//   Next/Prev  passes: the record one number on / back, when there is one
//   Add        passes: a new record (appended at its next write), focus on
//              the identifier
// After Next, Prev and Add the entries show the record again.
//
// REQUIRES: table and record outlive the dialog.

#include <cstdint>
#include <string_view>

#include "tui/modal_dialog.h"

namespace quillon {

class Account;
class Table;

namespace cmd {
constexpr int16_t Next = 7;
constexpr int16_t Prev = 8;
constexpr int16_t Add = 16;
}  // namespace cmd

class SelectAccountDialog : public ModalDialog {
 public:
  static constexpr int16_t kRows = 6;
  static constexpr int16_t kColumns = 70;

  SelectAccountDialog(WinContainer* owner, Table& table, Account& record);

  bool isA(std::string_view name) const override;
  bool handleCommand(CommandMsg& m) override;

 private:
  // The store-and-check step; true when the command may go on.
  bool storeAndCheck();
  // Next (+1) or Prev (-1).
  void step(int32_t by);
  void add();
  // Entries from (Load) or into (Store) the record.
  void broadcastData(uint8_t operation);

  Table* table_;
  Account* record_;
};

}  // namespace quillon
