#pragma once
// The report of a defective profile, shown to the user: the text of
// profileErrorText() in a message box titled "Profile Error" with one Ok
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

}  // namespace quillon
