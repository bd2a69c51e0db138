#pragma once
// DbEnvironment: the program's engine environment. A CODE4 with the
// program's settings (errors shown through the error hook, index groups
// opened with their tables, files opened exclusively, a write that would
// duplicate a unique key refused with 20, two lock attempts), the profile
// store it reads and writes, the profile file name that every profile
// write saves to, and the run's print options with the print layer over
// them that the browse windows reach (BrowseEnvironment::printing).
//
// Construction opens the tables listed in the profile section "DATA", each
// under its entry name as alias (upper-cased, at most 10 characters). A
// missing section is reported ("Missing section") and leaves the environment
// without tables; an entry without a value is reported ("Null entry") and
// skipped; a table that fails to open is reported through the error hook and
// skipped. Reports go through reportProfileError.
//
// The environment owns its open tables; destroying it writes what is pending
// and closes them.

#include <cstdint>
#include <string>

#include "print/print_opts.h"
#include "print/print_service.h"
#include "xbase/code4.h"

namespace quillon {

class Profile;

class DbEnvironment : public CODE4 {
 public:
  // REQUIRES: profile outlives the environment. profileName may be null
  // (kept as "").
  DbEnvironment(Profile& profile, const char* profileName);

  Profile& profile() const { return *profile_; }
  const char* profileName() const { return profileName_.c_str(); }

  // Sets section/key to value in the profile store and saves it under the
  // profile file name (saveProfileSetting: a failed save is told to the
  // user): 0, -1 for a missing section or a bad key, -60 when the file
  // cannot be written.
  int16_t writeProfile(const char* section, const char* key, const char* value);

  // The run's print options: initial values, changed only by the Print
  // Options dialog, not saved.
  PrintOpts& printOptions() { return printOptions_; }
  BrowsePrinting& printing() { return printing_; }

 private:
  void openDataTables();

  Profile* profile_;
  std::string profileName_;
  PrintOpts printOptions_;
  PrintService printing_{printOptions_};
};

}  // namespace quillon
