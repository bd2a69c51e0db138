#include "shell/record_manager.h"

#include <new>

#include "apps/card2/card2.h"
#include "apps/card2/card2_table_mgr.h"
#include "apps/checkbook/account_trans.h"
#include "apps/checkbook/trans_table_mgr.h"
#include "apps/miles/mile_rec.h"
#include "apps/miles/mileage_table_mgr.h"
#include "profile/profile.h"
#include "shell/app_screen.h"
#include "shell/db_environment.h"
#include "tables/browse_environment.h"

namespace quillon {

namespace {

BrowseEnvironment browseEnvironment(DbEnvironment& env) {
  return BrowseEnvironment(env, env.profile(), env.profileName(), &env.printing());
}

void openListManager(Window& window) { static_cast<TableListMgr&>(window).open(nullptr); }

// A manager's tags, made by its record class from the application name.
template <class Record>
void defineTags(Tag4info& tags, const char* name) {
  Record::DefineTags(tags, name);
}

// A manager window of class Manager on the screen.
template <class Manager>
Window* createManager(DbEnvironment& env, AppScreen& screen, const char* name) {
  return new (std::nothrow) Manager(browseEnvironment(env), &screen, name);
}

}  // namespace

std::span<const RecordManager> recordManagers() {
  // One row per record manager, in menu order.
  static const RecordManager kManagers[] = {
      {"C~A~RD", 90, "CARD2", ManagerSlot::kCard, &Card2::DefineFields, &defineTags<Card2>,
       &createManager<Card2TableMgr>, &openListManager},
      {"~M~ILES", 91, "MILES", ManagerSlot::kMileage, &MileRec::DefineFields,
       &defineTags<MileRec>, &createManager<MileageTableMgr>, &openListManager},
      {"C~H~ECKBK", 93, "CHCKBK", ManagerSlot::kAccount, &AccountTrans::DefineFields,
       &defineTags<AccountTrans>, &createManager<TransTableMgr>, &openListManager},
  };
  return kManagers;
}

}  // namespace quillon
