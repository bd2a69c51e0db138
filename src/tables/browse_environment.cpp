#include "tables/browse_environment.h"

#include <utility>

#include "profile/profile.h"

namespace quillon {

BrowseEnvironment::BrowseEnvironment(CODE4& engine, Profile& profile, std::string profileName,
                                     RttiObject* printOptions)
    : engine_(&engine),
      profile_(&profile),
      profileName_(std::move(profileName)),
      printOptions_(printOptions) {}

const char* BrowseEnvironment::readProfile(const char* section, const char* key) const {
  return profile_->getValue(section, key);
}

int16_t BrowseEnvironment::writeProfile(const char* section, const char* key,
                                        const char* value) const {
  return profile_->setValue(section, key, value, profileName_.c_str());
}

}  // namespace quillon
