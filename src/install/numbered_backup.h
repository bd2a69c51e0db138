#pragma once
// The numbered copy the installer keeps of a file it is about to replace
// (AUTOEXEC.BAT, the program's profile): the name with its extension
// replaced by the first of 000 to 999 that no file has in any letter case
// (C:\AUTOEXEC.BAT -> C:\AUTOEXEC.000, C:\AUTOEXEC.001, ...).
//
// The backup is made as a second name of the old file (a hard link), so the
// file stays under its own name until its new text replaces it and a crash
// at any moment leaves it there. Where the file system has no links the file
// is renamed to the backup name instead, as DOS did; an existing name is
// never replaced either way.

#include <string>
#include <string_view>

namespace quillon {

struct NumberedBackup {
  std::string name;      // DOS form; "" when no number could be taken
  std::string original;  // host path of the file, spelled as on disk
  bool linked = false;   // the file is still under its own name as well
};

// The backup name with number n (0 to 999) of a DOS-style file name.
std::string numberedBackupName(std::string_view dosName, int n);

// Keeps `dosName` (which must exist) under the first free backup name.
NumberedBackup keepNumberedBackup(std::string_view dosName);

// After a failure: the file is under its own name again and the backup name
// is free, as before keepNumberedBackup().
void undoNumberedBackup(const NumberedBackup& backup);

}  // namespace quillon
