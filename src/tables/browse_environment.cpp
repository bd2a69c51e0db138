/*
 * Passes profile reads, profile writes and print option requests from the browse windows on to the
 * profile and the print layer it was given.
 */
#include "tables/browse_environment.h"

#include <utility>

#include "profile/profile.h"
#include "profile/save_profile_setting.h"
#include "tables/browse_printing.h"

namespace quillon {

BrowseEnvironment::BrowseEnvironment(CODE4& engine, Profile& profile, std::string profileName,
                                     BrowsePrinting* printing)
    : engine_(&engine),
      profile_(&profile),
      profileName_(std::move(profileName)),
      printing_(printing) {}

RttiObject* BrowseEnvironment::printOptions() const {
  // Without a print layer the answer is null, so callers test it before use.
  return printing_ != nullptr ? printing_->printOptions() : nullptr;
}

const char* BrowseEnvironment::readProfile(const char* section, const char* key) const {
  return profile_->getValue(section, key);
}

int16_t BrowseEnvironment::writeProfile(const char* section, const char* key,
                                        const char* value) const {
  return saveProfileSetting(*profile_, section, key, value, profileName_.c_str());
}

}  // namespace quillon
