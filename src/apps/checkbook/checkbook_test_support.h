#pragma once
// Test support for the account manager: a transaction table created as the
// program creates it (alias CHCKBK, every tag), an accounts table, a
// profile with the manager's section, and transactions appended through
// AccountTrans as the dialogs write them. Dialogs run on the headless
// display with the photographing keyboard (tui/test_dialogs.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/checkbook/account.h"
#include "apps/checkbook/account_trans.h"
#include "platform/keys.h"
#include "tables/browse_environment.h"
#include "tui/screen.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"
// Last: it ends with tui/test_dialogs.h, which goes after the engine headers.
#include "apps/manager_test_support.h"

namespace quillon::testing {

struct TransSpec {
  const char* account;
  char type;  // '+' or '-'
  const char* amount;
  const char* userCode = "";
  bool voided = false;
  bool amended = false;
  const char* document = "";
};

class CheckbookTest : public ManagerTest {
 protected:
  CheckbookTest() : ManagerTest("CHCKBK", "quillon_chk") {}

  // The transaction table with the program's fields and tags (or only the
  // tags whose names are not in `without`).
  Table* createTransactions(const std::vector<std::string>& without = {}) {
    Field4info fields(env_);
    AccountTrans::DefineFields(fields);
    Tag4info all(env_);
    AccountTrans::DefineTags(all, "CHCKBK");
    Tag4info tags(env_);
    for (const TagDefinition& t : all.tags()) {
      if (std::find(without.begin(), without.end(), t.name) == without.end()) {
        tags.add(t.name, t.expression, t.filter, t.unique, t.descending);
      }
    }
    Table* t = env_.create(pathOf("CHCKBK.DBF"), fields, &tags);
    if (t != nullptr) t->setAlias("CHCKBK");
    return t;
  }

  Table* createAccounts(const std::vector<std::pair<const char*, const char*>>& rows = {}) {
    Field4info fields(env_);
    Account::DefineFields(fields);
    Table* t = env_.create(pathOf("ACCOUNTS.DBF"), fields);
    for (const auto& [id, description] : rows) {
      t->appendStart();
      t->field(1)->assign(id);
      t->field(2)->assign(description);
      t->append();
    }
    return t;
  }

  // Appends through a record object: key, stamps and field forms as the
  // program writes them. The record number, or a negative engine code.
  static int32_t addTrans(Table* t, const TransSpec& s) {
    AccountTrans r;
    if (int rc = r.SetAppend(t)) return -rc - 1000;
    r.accountId.SetString(s.account);
    const char type[2] = {s.type, '\0'};
    r.transType.SetString(type);
    r.amount.SetString(s.amount);
    r.userCode.SetString(s.userCode);
    r.documentId.SetString(s.document);
    r.voided.SetTrue(s.voided);
    r.amended.SetTrue(s.amended);
    if (int rc = r.Save()) return -rc - 2000;
    return r.RecordNumber();
  }

  static std::string column(Table* t, int32_t record, int field) {
    if (t->go(record) != kEngineOk) return "<no record>";
    return std::string(t->field(field)->text());
  }

  BrowseEnvironment browseEnvironment() { return {env_, *profile_, profilePath_}; }
};

}  // namespace quillon::testing
