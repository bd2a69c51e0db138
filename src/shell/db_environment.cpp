/*
 * Sets the engine options first and opens the tables of the DATA section last, so that each open
 * already runs under those options.
 */
#include "shell/db_environment.h"

#include "profile/profile.h"
#include "profile/save_profile_setting.h"
#include "profile/report_profile_error.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

namespace {
constexpr char kDataSection[] = "DATA";
constexpr int kLockAttempts = 2;
}  // namespace

DbEnvironment::DbEnvironment(Profile& profile, const char* profileName)
    : profile_(&profile), profileName_(profileName ? profileName : "") {
  setErrorDisplayOff(false);
  setAutoOpen(true);
  setExclusive(true);
  setUniqueMode(kUniqueRefused);
  setLockAttempts(kLockAttempts);
  openDataTables();
}

void DbEnvironment::openDataTables() {
  const ProfileSection* data = profile_->findSection(kDataSection);
  if (data == nullptr) {
    reportProfileError(profileName(), kDataSection, "", "Missing section");
    return;
  }
  // A negative error code left standing ends the loop and skips the remaining entries. An error
  // hook that resets the code to 0, as showEngineError does, lets the loop go on with the next
  // entry.
  for (const ProfileEntry* e = profile_->firstLine(data); e != nullptr && errorCode() >= 0;
       e = profile_->nextLine(data, e)) {
    if (e->isCommentOnly()) continue;
    if (e->value() == nullptr) {
      reportProfileError(profileName(), kDataSection, e->key(), "Null entry");
      continue;
    }
    // The alias replaces the name the table was opened under, so lookups use the entry name: card2
    // is found as CARD2.
    if (Table* table = open(e->value())) table->setAlias(e->key());
  }
}

int16_t DbEnvironment::writeProfile(const char* section, const char* key, const char* value) {
  return saveProfileSetting(*profile_, section, key, value, profileName_.c_str());
}

}  // namespace quillon
