#pragma once
// saveProfileSetting: the way the program changes its profile. Sets
// section/key to value and saves the file at once (Profile::setValue), and
// tells the user when the save fails: a "Profile Error" box saying that
// the profile was not saved and why. A run of failing saves is told once,
// at its first failure; after a save that succeeds the next failure is told
// again. The profile keeps every change in memory, so the next save that
// succeeds writes them all.
//
// REQUIRES: a display and keyboard are installed (the box runs its own loop).

#include <cstdint>

namespace quillon {

class Profile;

// Profile::setValue's result: 0, -1 for a missing section or a bad key
// (nothing written, nothing shown), -60 when the file could not be saved.
int16_t saveProfileSetting(Profile& profile, const char* section, const char* key,
                           const char* value, const char* fileName);

}  // namespace quillon
