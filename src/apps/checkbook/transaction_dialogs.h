#pragma once
// The two record edit dialogs of the account manager, 45 columns wide:
// "New Transaction" (12 rows, the append bar on row 10) and "View/Update
// Transaction" (15 rows, the update bar on the button row). Both hold the
// same controls; in the view/update dialog they stand three rows lower and
// rows 2 and 3 show the record's history (created and updated stamps,
// voided and amended flags), as the record was when the dialog opened.
//
//   row  label (column)                control (column, width)
//   2    "Date:" (9)                   TRANS_DATE (15, 11); type list (31, 11)
//   3    "DocumentId:" (3)             DOCUMNT_ID (15, 11)
//   4    "Amount:" (7)                 AMOUNT, numeric (17, 9)
//   5    "User Code:" (4)              USER_CODE (15, 11)
//   6    "Description:" (2)
//   7                                  DESCRIPTN (2, 40)
//   8    "Initials:" (5)               RECORD_BY (15, 4)
//   8    "Tax Deductible:" (21)        TAX_DEDUCT (37, 2)
//
// The type list, titled "Type" and 4 rows high, offers "Increase" (+) and
// "Decrease" (-); the new dialog preselects Decrease, the view/update
// dialog the item of the record's TRANS_TYPE (none when it is neither).
// On confirm the chosen item's code goes into TRANS_TYPE before the record
// is checked and written. With none chosen TRANS_TYPE keeps its value and
// no item is highlighted; a move or Home in the list makes a choice (Down
// gives Decrease, Home Increase), Enter alone does not.
// Undo (view/update dialog) puts the type list back with the entries.
// Enter on the type list moves on to the next control. The cursor starts in
// the date entry.
//
// REQUIRES: the record outlives the dialog.

#include <cstdint>
#include <string_view>

#include "tables/dbf_dialog.h"

namespace quillon {

class AccountTrans;
class ListWindow;
class TypeList;

class TransactionEditDialog : public DbfDialog {
 public:
  static constexpr int16_t kColumns = 45;

  bool isA(std::string_view name) const override;
  // Confirm stores the type first.
  bool handleCommand(CommandMsg& m) override;
  // Enter on the type list.
  bool handleData(Msg& m) override;

  // Null when it could not be made.
  ListWindow* typeList() const;

 protected:
  // rowOffset: 0 for the new dialog, 3 for the view/update dialog.
  TransactionEditDialog(WinContainer* parent, int16_t rows, const char* title,
                        AccountTrans* record, int16_t rowOffset);
  // The item whose code is code, which becomes the choice; false when
  // there is none, and then no item is chosen.
  bool selectType(char code);
  // The item of the record's TRANS_TYPE, when there is one.
  void selectRecordType();
  // The cursor into the date entry.
  void focusDate();

  AccountTrans* trans_;

 private:
  TypeList* typeList_ = nullptr;  // a child: owned by the ring
};

class NewTransactionDialog : public TransactionEditDialog {
 public:
  static constexpr int16_t kRows = 12;

  NewTransactionDialog(WinContainer* parent, AccountTrans* record);
  bool isA(std::string_view name) const override;
};

class TransactionDialog : public TransactionEditDialog {
 public:
  static constexpr int16_t kRows = 15;

  TransactionDialog(WinContainer* parent, AccountTrans* record);
  bool isA(std::string_view name) const override;
};

}  // namespace quillon
