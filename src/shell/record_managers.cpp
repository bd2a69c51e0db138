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

// The card manager.
void cardTags(Tag4info& tags, const char* name) { Card2::DefineTags(tags, name); }
Window* createCardManager(DbEnvironment& env, AppScreen& screen, const char* name) {
  return new (std::nothrow) Card2TableMgr(browseEnvironment(env), &screen, name);
}

// The mileage log.
void mileageTags(Tag4info& tags, const char* name) { MileRec::DefineTags(tags, name); }
Window* createMileageManager(DbEnvironment& env, AppScreen& screen, const char* name) {
  return new (std::nothrow) MileageTableMgr(browseEnvironment(env), &screen, name);
}

// The account manager.
void accountTags(Tag4info& tags, const char* name) { AccountTrans::DefineTags(tags, name); }
Window* createAccountManager(DbEnvironment& env, AppScreen& screen, const char* name) {
  return new (std::nothrow) TransTableMgr(browseEnvironment(env), &screen, name);
}

}  // namespace

std::span<const RecordManager> recordManagers() {
  // One row per record manager, in menu order:
  //   {"C~A~RD", 90, "CARD2", ManagerSlot::kCard, ...}
  //   {"~M~ILES", 91, "MILES", ManagerSlot::kMileage, ...}
  //   {"C~H~ECKBK", 93, "CHCKBK", ManagerSlot::kAccount, ...}
  static const RecordManager kManagers[] = {
      {"C~A~RD", 90, "CARD2", ManagerSlot::kCard, &Card2::DefineFields, &cardTags,
       &createCardManager, &openListManager},
      {"~M~ILES", 91, "MILES", ManagerSlot::kMileage, &MileRec::DefineFields, &mileageTags,
       &createMileageManager, &openListManager},
      {"C~H~ECKBK", 93, "CHCKBK", ManagerSlot::kAccount, &AccountTrans::DefineFields,
       &accountTags, &createAccountManager, &openListManager},
  };
  return kManagers;
}

}  // namespace quillon
