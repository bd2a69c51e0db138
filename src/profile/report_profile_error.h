#pragma once
// The reports of a defective profile, shown to the user: the texts of
// profile_error.h in a message box titled "Profile Error" with one Ok
// button, owned by the running screen. Returns when the user closes it;
// the caller goes on (a missing section leaves the caller without that
// section's settings, a null entry skips that entry).
//
// REQUIRES: a display and keyboard are installed (the box runs its own loop).

namespace quillon {

// file: the profile file name the program was started with; entry may be
// empty or null ("Missing section" names no entry).
void reportProfileError(const char* file, const char* section, const char* entry,
                        const char* reason);

class Profile;

// The lines `profile` could not read when it was loaded from `file`, in one
// such box (unreadLinesText); nothing when it read every line.
void reportUnreadProfileLines(const Profile& profile, const char* file);

// The failed save of `profile` to `file`, in one such box
// (profileSaveErrorText, with the profile's saveError()).
void reportProfileSaveError(const Profile& profile, const char* file);

}  // namespace quillon
