#pragma once
// TransTableMgr: the account manager window ("C~H~ECKBK"), a table list
// manager over the transaction table that shows one account at a time.
//
// Differences from the list manager:
//   - the Delete button is "V~o~id" (command 12, which voids or un-voids);
//   - after Close comes "~S~mmry" (command 105), the summary by user code;
//     the button row is centred for these eight buttons;
//   - selecting records (View, and applyQuery) runs the account selection
//     (account_selection.h) instead of asking for a query; a different
//     account chosen there is shown, put in the title and written to
//     "ACCOUNTID" in the manager's profile section;
//   - on opening, the account named by "ACCOUNTID" is shown; without one
//     (or with one no query can name) the account selection runs at once.
//     "QUERY" is not used.
// Title: "Account Manager" while there is no list, else "Account Manager
// (id)" with the selected account. Double frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "apps/checkbook/account_trans.h"
#include "tables/table_list_mgr.h"

namespace quillon {

class TransactionArray;

class TransTableMgr : public TableListMgr {
 public:
  TransTableMgr(const BrowseEnvironment& env, WinContainer* parent, const char* name);
  ~TransTableMgr() override;

  bool isA(std::string_view name) const override;
  bool handleCommand(CommandMsg& m) override;

  int16_t open(const char* title) override;
  bool addDeleteButton() override;
  // The account selection; the text is ignored. True when another account
  // is shown.
  bool applyQuery(const char* text) override;
  void loadQuery(DbObjectArray& list) override;
  DbObjectArray* createList() override;

  // The list as a TransactionArray, or null.
  TransactionArray* transactions() const;
  AccountTrans& record() { return record_; }

 private:
  // Shows id when it differs from the account shown and sets the title;
  // an account chosen by the user (not read from the profile) is written
  // to "ACCOUNTID". True when the account changed.
  bool showAccount(const std::string& id, bool fromProfile);
  void updateTitle();

  AccountTrans record_;
};

}  // namespace quillon
