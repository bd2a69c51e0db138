/*
 * Lists one account's transactions and keeps two running sums, one for the whole account and one
 * for the rows shown. Two records share the table: work_ carries the user's changes and dialogs,
 * while row_ is refilled for each row that is displayed or summed. The selected account drives the
 * query, the account sum, the repair of blank identifiers and the identifier given to new records,
 * so selectAccount must succeed before anything can be added.
 */
#include "apps/checkbook/transaction_array.h"

#include <cstdio>

#include "apps/checkbook/account.h"
#include "apps/checkbook/account_query.h"
#include "apps/checkbook/transaction_dialogs.h"
#include "data/data_result.h"
#include "tables/dbf_dialog.h"
#include "tables/engine_error_scope.h"
#include "tui/message_box.h"
#include "xbase/table.h"

namespace quillon {

namespace {
constexpr uint8_t kVoidedColour = 3;
constexpr uint8_t kAmendedColour = 5;
constexpr uint8_t kPlainColour = 7;
}  // namespace

TransactionArray::TransactionArray(WinContainer* parent, AccountTrans* work, Table* table)
    : DbObjectArray(parent, work, table), work_(work), row_(work ? work->GroupNumber() : 0) {}

bool TransactionArray::isA(std::string_view name) const {
  return name == "TransactionArray" || DbObjectArray::isA(name);
}

const char* TransactionArray::statusText() {
  std::snprintf(status_, sizeof status_, "Account: %9.2lf  Selected: %9.2lf", accountTotal_,
                selectedTotal_);
  return status_;
}

int32_t TransactionArray::appendRecord() {
  // Refused here, so that the user sees one message rather than this one
  // and the generic one for a missing record object.
  if (account_.empty()) {
    GetTempObject();
    return -1;
  }
  return DbObjectArray::appendRecord();
}

// True means the row was found, not that the flag changed: answering No or a failed save also
// returns true.
bool TransactionArray::deleteRow(int32_t row) {
  if (goToRow(row) != 0) return false;
  EngineErrorScope scope(table());
  const bool wasVoided = work_->voided.IsTrue();
  const char* question =
      wasVoided ? "Un-void the selected transaction?" : "Void the selected transaction?";
  if (messageBox(parentWindow(), question, "Are you sure", buttons::Yes | buttons::No) !=
      cmd::Yes) {
    return true;
  }
  work_->voided.SetTrue(!wasVoided);
  const int rc = work_->Save();
  if (rc != 0 && rc != kNothingToSave) {
    // The engine has shown the failure; the next load must not retry it.
    work_->Reload();
  }
  // The flag changes the signed amount, so both totals must be rebuilt: voiding -25.00 beside
  // +40.00 moves them from 15.00 to 40.00.
  reselect();
  setChanged();
  return true;
}

// Voided is tested first, so a transaction that is both voided and amended gets 3.
uint8_t TransactionArray::markerChar() {
  if (row_.voided.IsTrue()) return kVoidedColour;
  if (row_.amended.IsTrue()) return kAmendedColour;
  return kPlainColour;
}

// Walks the account's run of keys in tag order. With no account selected the key is all blanks, so
// transactions with a blank identifier are summed.
void TransactionArray::resetTotals() {
  accountTotal_ = 0;
  selectedTotal_ = 0;
  Table* t = table();
  if (t == nullptr) return;
  Tag* byAccount = t->tag(AccountTrans::TagName(t->alias(), AccountTrans::kAccountId));
  if (byAccount == nullptr) return;
  // The walk changes the table's selected tag; it is put back afterwards so that the list keeps
  // its sort order.
  Tag* selected = t->selected();
  t->select(byAccount);
  std::string key = account_;
  // Padding to the full field width makes "BANK" seek its own key rather than the start of
  // "BANKING".
  key.resize(kAccountIdWidth, ' ');
  AccountTrans scratch(row_.GroupNumber());
  int rc = t->seek(key);
  // Landing after the key is no error here, because the loop stops at the first record of another
  // account.
  if (rc == kAfter) rc = 0;
  while (rc == 0) {
    if (scratch.Attach(t) != 0 || scratch.AccountId() != account_) break;
    accountTotal_ += scratch.SignedAmount();
    rc = t->skip(1);
  }
  t->select(selected);
  // A seek or skip that ends the walk can leave an error code, which must not reach later table
  // calls.
  t->environment().setErrorCode(0);
}

void TransactionArray::accumulate() {
  Table* t = table();
  if (row_.Attach(t) != 0) return;
  if (!account_.empty() && row_.AccountId().empty()) {
    row_.accountId.SetString(account_.c_str());
    const int rc = row_.Save();
    // Drops the identifier that could not be written, so row_ matches the stored record again.
    if (rc != 0 && rc != kNothingToSave) row_.Reload();
  }
  selectedTotal_ += row_.SignedAmount();
}

std::unique_ptr<DbfDialog> TransactionArray::createEditDialog() {
  return std::make_unique<TransactionDialog>(parentWindow(), work_);
}

// The type check guards the downcast below.
std::unique_ptr<DbfDialog> TransactionArray::createNewDialog(DbObject* record) {
  if (record == nullptr || !record->isA("AccountTrans")) return nullptr;
  return std::make_unique<NewTransactionDialog>(parentWindow(),
                                                static_cast<AccountTrans*>(record));
}

std::unique_ptr<DbObject> TransactionArray::GetTempObject() {
  if (account_.empty()) {
    messageBox(parentWindow(), "You cannot add records until an account is selected",
               "New Trans", buttons::Ok);
    return nullptr;
  }
  auto record = std::make_unique<AccountTrans>(work_ ? work_->GroupNumber() : 0);
  record->accountId.SetString(account_.c_str());
  return record;
}

// The columns point into row_, so they show whatever readCurrent attached last.
void TransactionArray::setDefaultFields() {
  addDisplayField(&row_.transDate);
  addDisplayField(&row_.documentId);
  addDisplayField(&row_.transType);
  addDisplayField(&row_.amount);
}

DbObject* TransactionArray::readCurrent(Table& table) {
  row_.Attach(&table);
  return &row_;
}

std::string TransactionArray::NormalisedAccountId(std::string_view id) {
  std::string wanted = TrimmedText(id.substr(0, kAccountIdWidth));
  // ACCOUNT_ID is kept in capitals: a lower-case identifier (typed into
  // the profile) would select none of the account's transactions.
  for (char& c : wanted) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return wanted;
}

bool TransactionArray::selectAccount(std::string_view id, bool reselectNow) {
  const std::string wanted = NormalisedAccountId(id);
  const std::string query = AccountQuery(wanted);
  if (query.empty()) {
    messageBox(parentWindow(), kUnquotableAccountId, "Select Account", buttons::Ok);
    return false;
  }
  // Set only once the query is known to be usable, and before setQuery, because a rebuild reads
  // account_ for the totals and repairs.
  account_ = wanted;
  setQuery(query.c_str(), reselectNow);
  return true;
}

}  // namespace quillon
