/*
 * Turns the general list manager into one where an account identifier, not a query, decides which
 * transactions are shown. The saved setting read by loadQuery and the user's choice in applyQuery
 * both end in showAccount, which normalises the identifier, hands it to the list and updates the
 * title. The list built by createList works on the member record_, so it must not outlive this
 * object.
 */
#include "apps/checkbook/trans_table_mgr.h"

#include <new>
#include <string>

#include "apps/checkbook/account.h"
#include "apps/checkbook/account_selection.h"
#include "apps/checkbook/transaction_array.h"
#include "apps/checkbook/user_code_summary.h"
#include "data/record_list_window.h"
#include "tui/cell.h"

namespace quillon {

namespace {
constexpr const char* kTitle = "Account Manager";
constexpr const char* kAccountKey = "ACCOUNTID";
}  // namespace

// The button count is set here, before open() lays out the row, so that the centring allows for
// Summary.
TransTableMgr::TransTableMgr(const BrowseEnvironment& env, WinContainer* parent,
                             const char* name)
    : TableListMgr(env, parent, name) {
  // One button more than the list manager: Summary after Close.
  buttonCount_ = 8;
  setTitle(kTitle);
}

// Members are destroyed before the base class destructor runs, so children left to the base would
// still refer to a dead record_.
TransTableMgr::~TransTableMgr() {
  // The list window's record list refers to record_: it goes first.
  deleteChildren();
}

bool TransTableMgr::isA(std::string_view name) const {
  return name == "TransTableMgr" || TableListMgr::isA(name);
}

bool TransTableMgr::handleCommand(CommandMsg& m) {
  if (m.command() != cmd::Summary) return TableListMgr::handleCommand(m);
  // Without a list or a table there is nothing to sum up, but the command still counts as handled.
  if (TransactionArray* list = transactions(); list != nullptr && table() != nullptr) {
    RunUserCodeSummary(this, *table(), list->selectedAccount());
  }
  return true;
}

int16_t TransTableMgr::open(const char* title) {
  // The base call comes first: the title needs the list, and Summary has to follow the base's own
  // buttons. updateTitle then replaces the title passed in.
  const int16_t result = TableListMgr::open(title);
  updateTitle();
  addButton("~S~mmry", cmd::Summary);
  return result;
}

bool TransTableMgr::addDeleteButton() { return placeButton("V~o~id", cmd::Delete) != nullptr; }

bool TransTableMgr::applyQuery(const char*) {
  if (transactions() == nullptr) return false;
  std::string id;
  // Any result but 0, such as a cancelled selection, leaves the account shown and the setting as
  // they are.
  if (ChooseAccount(this, environment(), name(), &id) != 0) return false;
  return showAccount(id, /*fromProfile=*/false);
}

// The list argument is not used. A choice made through applyQuery here is saved at once, unlike an
// identifier that came from the profile.
void TransTableMgr::loadQuery(DbObjectArray&) {
  const char* saved = readSetting(kAccountKey);
  const std::string id = saved != nullptr ? TrimmedText(saved) : std::string();
  // An identifier the list refuses (it has been reported) is as good as
  // none: the user chooses an account.
  if (id.empty() || !showAccount(id, /*fromProfile=*/true)) applyQuery(nullptr);
}

DbObjectArray* TransTableMgr::createList() {
  // nothrow gives null when memory runs out, and transactions() passes that on as null.
  return new (std::nothrow) TransactionArray(this, &record_, table());
}

TransactionArray* TransTableMgr::transactions() const {
  DbObjectArray* list = recordList();
  // The isA test is what makes the static_cast valid.
  return list != nullptr && list->isA("TransactionArray") ? static_cast<TransactionArray*>(list)
                                                          : nullptr;
}

bool TransTableMgr::showAccount(const std::string& id, bool fromProfile) {
  TransactionArray* list = transactions();
  // Normalising before the comparison makes "bank" the same account as "BANK".
  const std::string wanted = TransactionArray::NormalisedAccountId(id);
  if (list == nullptr || wanted.empty() || wanted == list->selectedAccount()) return false;
  // While opening, the list is rebuilt once all saved settings are in.
  if (!list->selectAccount(wanted, /*reselectNow=*/!fromProfile)) return false;
  updateTitle();
  // Saves what the list accepted, not the text as it was entered.
  if (!fromProfile) writeSetting(kAccountKey, list->selectedAccount().c_str());
  return true;
}

void TransTableMgr::updateTitle() {
  TransactionArray* list = transactions();
  if (list == nullptr) {
    setTitle(kTitle);
  } else {
    // With no account selected yet this reads "Account Manager ()".
    const std::string text = std::string(kTitle) + " (" + list->selectedAccount() + ")";
    setTitle(text.c_str());
  }
  drawFrame(box::DoubleH, box::DoubleV);
  markDirty();
}

}  // namespace quillon
