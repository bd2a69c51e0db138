#pragma once
// BrowseEnvironment: what the browse windows need of the program's
// environment: the engine environment (tables are found there by alias),
// the profile store the view settings are read from, the profile file that
// every write saves to at once, and the print layer with the run's print
// options (browse_printing.h).
//
// The program builds one from its DbEnvironment:
//   BrowseEnvironment(env, env.profile(), env.profileName(), &env.printing())
// It is a small value: windows keep their own copy.
//
// REQUIRES: the engine environment, the profile and the print layer
// outlive every copy.

#include <cstdint>
#include <string>

namespace quillon {

class BrowsePrinting;
class CODE4;
class Profile;
class RttiObject;

class BrowseEnvironment {
 public:
  // printing: the print layer, or null when there is none (Print then
  // prints nothing).
  BrowseEnvironment(CODE4& engine, Profile& profile, std::string profileName,
                    BrowsePrinting* printing = nullptr);

  CODE4& engine() const { return *engine_; }
  Profile& profile() const { return *profile_; }
  const char* profileName() const { return profileName_.c_str(); }
  BrowsePrinting* printing() const { return printing_; }
  // The run's print options (an object that isA "PrintOpts"), or null
  // without a print layer.
  RttiObject* printOptions() const;

  // The value of section/key, null when missing or without a value.
  const char* readProfile(const char* section, const char* key) const;
  // Replaces or adds section/key and saves the profile file at once
  // (saveProfileSetting: a failed save is told to the user): 0, -1 for a
  // missing section or a bad key, -60 when the file cannot be written.
  int16_t writeProfile(const char* section, const char* key, const char* value) const;

 private:
  CODE4* engine_;
  Profile* profile_;
  std::string profileName_;
  BrowsePrinting* printing_;
};

}  // namespace quillon
