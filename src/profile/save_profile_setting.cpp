/*
 * Saves one setting and reports a failed save when the failures begin.
 */
#include "profile/save_profile_setting.h"

#include "profile/profile.h"
#include "profile/report_profile_error.h"

namespace quillon {

int16_t saveProfileSetting(Profile& profile, const char* section, const char* key,
                           const char* value, const char* fileName) {
  // Taken before setValue, whose save may change it; comparing the two states keeps repeated
  // failures quiet.
  const bool wasFailing = profile.saveError() != 0;
  const int16_t rc = profile.setValue(section, key, value, fileName);
  if (profile.saveError() != 0 && !wasFailing) reportProfileSaveError(profile, fileName);
  return rc;
}

}  // namespace quillon
