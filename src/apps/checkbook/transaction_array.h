#pragma once
// TransactionArray: the record list of the account manager. It shows the
// transactions of one selected account (the query ACCOUNT_ID="…", see
// account_query.h) and keeps two totals:
//
//   account total   every transaction of the account, whatever the query,
//                   found through the ACCOUNT_ID tag (0 without that tag)
//   selected total  the transactions the list shows
//
// Each transaction counts its signed amount (AccountTrans::SignedAmount),
// so voided and amended ones count 0. The status text is
// "Account: %9.2lf  Selected: %9.2lf".
//
// Delete voids a transaction, or un-voids a voided one, after a Yes/No
// question titled "Are you sure"; transactions are never deleted here.
// Rows start with a colour byte: 3 voided, 5 amended, 7 otherwise.
// While the list is rebuilt, a selected transaction with a blank
// ACCOUNT_ID is given the selected account and written.
//
// New is refused until an account is selected ("You cannot add records
// until an account is selected", title "New Trans"); a new transaction
// starts with ACCOUNT_ID set to the selected account.
//
// REQUIRES: work (the manager's record) and table outlive the list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apps/checkbook/account_trans.h"
#include "tables/db_object_array.h"

namespace quillon {

class TransactionArray : public DbObjectArray {
 public:
  TransactionArray(WinContainer* parent, AccountTrans* work, Table* table);

  bool isA(std::string_view name) const override;
  const char* statusText() override;

  // The refusal message when no account is selected, else the base.
  int32_t appendRecord() override;
  // Void or un-void (see above). False only when the row cannot be loaded.
  bool deleteRow(int32_t row) override;
  bool hasMarkerColumn() const override { return true; }
  uint8_t markerChar() override;
  void resetTotals() override;
  void accumulate() override;

  std::unique_ptr<DbfDialog> createEditDialog() override;
  std::unique_ptr<DbfDialog> createNewDialog(DbObject* record) override;
  std::unique_ptr<DbObject> GetTempObject() override;
  // TRANS_DATE, DOCUMNT_ID, TRANS_TYPE, AMOUNT.
  void setDefaultFields() override;
  DbObject* readCurrent(Table& table) override;

  // Makes id (cut to 12 characters, trimmed, in capitals) the selected
  // account and restricts the list to it; rebuilds when reselectNow. An
  // identifier no query can name is refused with a message (title "Select
  // Account") and nothing changes: false.
  bool selectAccount(std::string_view id, bool reselectNow = true);

  // An identifier as the list keeps it: cut to 12 characters, trimmed, in
  // capitals.
  static std::string NormalisedAccountId(std::string_view id);

  const std::string& selectedAccount() const { return account_; }
  double accountTotal() const { return accountTotal_; }
  double selectedTotal() const { return selectedTotal_; }

 private:
  AccountTrans* work_;
  AccountTrans row_;  // the current row is read into this one
  std::string account_;
  double accountTotal_ = 0;
  double selectedTotal_ = 0;
  char status_[64] = {};
};

}  // namespace quillon
