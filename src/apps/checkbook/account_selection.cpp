/*
 * Runs the account dialog over a table that is open only for the length of the call. ChooseAccount
 * reads the path from the profile, opens or creates the table, lets the dialog work on a local
 * Account, then detaches the record, closes the table and hands back the identifier.
 */
#include "apps/checkbook/account_selection.h"

#include "apps/checkbook/account.h"
#include "apps/checkbook/select_account_dialog.h"
#include "tables/browse_environment.h"
#include "tui/message_box.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {

constexpr int16_t kFailed = -1;

// Opens the accounts table, creating it when it cannot be opened; null
// when neither works. The engine's settings are the same afterwards.
Table* openOrCreate(CODE4& engine, const char* path) {
  const bool openErrors = engine.openErrors();
  const bool safety = engine.safety();
  engine.setOpenErrors(false);
  Table* table = engine.open(path);
  if (table == nullptr) {
    // The failed open may have left an error code in the engine, so it is cleared before the
    // create is tried.
    engine.setErrorCode(0);
    engine.setSafety(true);
    Field4info fields(engine);
    Account::DefineFields(fields);
    table = engine.create(path, fields);
  }
  engine.setSafety(safety);
  engine.setOpenErrors(openErrors);
  return table;
}

}  // namespace

int16_t ChooseAccount(WinContainer* owner, const BrowseEnvironment& env, const char* section,
                      std::string* accountId) {
  const char* path = env.readProfile(section, "ACCOUNTS");
  if (path == nullptr || *path == '\0') {
    messageBox(owner, "Missing \"ACCOUNTS\" in profile", "Select Account", buttons::Ok);
    return kFailed;
  }
  CODE4& engine = env.engine();
  Table* table = openOrCreate(engine, path);
  if (table == nullptr) {
    messageBox(owner, "Could not open or create file", path, buttons::Ok);
    return kFailed;
  }
  Account record;
  int16_t result = kFailed;
  {
    // The inner block destroys the dialog before the table it refers to is closed.
    SelectAccountDialog dialog(owner, *table, record);
    result = dialog.run();
  }
  // The record lets go of the table before the close. Its field values stay, which is why Id can
  // still be read afterwards.
  record.Detach();
  engine.close(table);
  if (result == 0 && accountId != nullptr) *accountId = record.Id();
  return result;
}

}  // namespace quillon
