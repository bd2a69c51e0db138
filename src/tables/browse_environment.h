#pragma once
// BrowseEnvironment: what the browse windows need of the program's
// environment: the engine environment (tables are found there by alias),
// the profile store the view settings are read from, the profile file that
// every write saves to at once, and the run's print options.
//
// The program builds one from its DbEnvironment:
//   BrowseEnvironment(env, env.profile(), env.profileName())
// It is a small value: windows keep their own copy.
//
// REQUIRES: the engine environment, the profile and the print options
// outlive every copy.

#include <cstdint>
#include <string>

namespace quillon {

class CODE4;
class Profile;
class RttiObject;

class BrowseEnvironment {
 public:
  // printOptions: the run's print options (an object that isA
  // "PrintOpts"), or null while the program has none.
  BrowseEnvironment(CODE4& engine, Profile& profile, std::string profileName,
                    RttiObject* printOptions = nullptr);

  CODE4& engine() const { return *engine_; }
  Profile& profile() const { return *profile_; }
  const char* profileName() const { return profileName_.c_str(); }
  RttiObject* printOptions() const { return printOptions_; }

  // The value of section/key, null when missing or without a value.
  const char* readProfile(const char* section, const char* key) const;
  // Replaces or adds section/key and saves the profile file at once:
  // Profile::setValue's result (0, -1 for a missing section or a bad key,
  // -60 when the file cannot be written).
  int16_t writeProfile(const char* section, const char* key, const char* value) const;

 private:
  CODE4* engine_;
  Profile* profile_;
  std::string profileName_;
  RttiObject* printOptions_;
};

}  // namespace quillon
