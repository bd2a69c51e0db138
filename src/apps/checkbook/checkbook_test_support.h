#pragma once
// Test support for the account manager: a transaction table created as the
// program creates it (alias CHCKBK, every tag), an accounts table, a
// profile with the manager's section, and transactions appended through
// AccountTrans as the dialogs write them. Dialogs run on the headless
// display with the photographing keyboard (tui/test_dialogs.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/checkbook/account.h"
#include "apps/checkbook/account_trans.h"
#include "platform/file_system.h"
#include "profile/profile.h"
#include "tables/browse_environment.h"
#include "platform/keys.h"
#include "tui/screen.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"
// Last: its template constants would shadow-warn against the engine's
// value types declared after them.
#include "tui/test_dialogs.h"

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

class CheckbookTest : public DialogTest {
 protected:
  CheckbookTest() { env_.setUniqueMode(kUniqueRefused); }

  std::string pathOf(std::string_view file) const { return dir_.path() + "/" + std::string(file); }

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

  // A profile file with the manager's section holding `lines`, loaded.
  void writeProfile(const std::string& lines) {
    profilePath_ = pathOf("QUILLON.INI");
    std::ofstream(profilePath_, std::ios::binary) << "[DATA]\r\n[CHCKBK]\r\n" << lines;
    profile_ = std::make_unique<Profile>(profilePath_.c_str());
  }
  BrowseEnvironment browseEnvironment() { return {env_, *profile_, profilePath_}; }
  // What the profile file holds now.
  std::string savedValue(const char* key) const {
    Profile reread(profilePath_.c_str());
    const char* v = reread.getValue("CHCKBK", key);
    return v ? v : "<missing>";
  }

  // Whether some photograph of the display showed text.
  bool shown(const std::string& text) const {
    for (const DisplaySnapshot& s : snapshots_.snapshots) {
      if (s.contains(text)) return true;
    }
    return false;
  }

  TemporaryDirectory dir_{"quillon_chk"};
  CODE4 env_;
  std::string profilePath_;
  std::unique_ptr<Profile> profile_;
};

}  // namespace quillon::testing
