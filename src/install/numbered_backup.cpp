/*
 * Keeps a file under a free numbered name and can reverse that. The linked flag tells the undo
 * which method was used, and an empty name tells it that nothing was kept.
 */
#include "install/numbered_backup.h"

#include <cerrno>
#include <cstdio>

#include "platform/dos_path.h"
#include "platform/file_system.h"

namespace quillon {

namespace {

constexpr int kBackupNumbers = 1000;

}  // namespace

std::string numberedBackupName(std::string_view dosName, int n) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", n);
  return replaceExtension(dosName, number);
}

NumberedBackup keepNumberedBackup(std::string_view dosName) {
  NumberedBackup backup;
  backup.original = hostPath(dosName);
  bool canLink = true;
  for (int n = 0; n < kBackupNumbers; ++n) {
    const std::string name = numberedBackupName(dosName, n);
    // EEXIST is only a filler here: once linking is given up, the rename below sets the error.
    int error = canLink ? linkFile(backup.original, name) : EEXIST;
    if (canLink && error != 0 && error != EEXIST) canLink = false;  // no links here
    // The rename tries the same number at which linking failed, so a refused link to .000 still
    // leaves .000 to be used.
    if (!canLink) error = renameNoReplace(backup.original, name);
    if (error == 0) {
      backup.name = name;
      backup.linked = canLink;
      return backup;
    }
    if (error != EEXIST) break;  // every further attempt fails the same way
  }
  backup.original.clear();
  return backup;
}

void undoNumberedBackup(const NumberedBackup& backup) {
  if (backup.name.empty()) return;
  if (backup.linked) {
    removeFile(backup.name);
  } else {
    renameNoReplace(backup.name, backup.original);
  }
}

}  // namespace quillon
