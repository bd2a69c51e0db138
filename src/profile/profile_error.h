#pragma once
// The reports of a defective profile: which file, section and entry, and
// what is wrong ("Missing section", "Null entry"); the lines a profile could
// not read; a save that failed.

#include <string>
#include <vector>

#include "profile/profile.h"

namespace quillon {

// The report's text:
//   File="<file>", Section="<section>", Entry="<entry>", <reason>
// Null texts count as empty.
std::string profileErrorText(const char* file, const char* section, const char* entry,
                             const char* reason);

// The report of the lines a profile could not read, the first of them
// named: File="<file>", Line=<n>, <what is wrong>: <what became of it>,
// and " (and <k> more lines not read)" when there are others. Empty when
// there are none.
std::string unreadLinesText(const char* file, const std::vector<UnreadProfileLine>& lines);

// The report of a profile save that failed with errno `error`:
// File="<file>", not saved: <why>, and what that means for the settings.
// notReadWhole: the save was refused because the file could not be read
// to its end.
std::string profileSaveErrorText(const char* file, int error, bool notReadWhole);

}  // namespace quillon
