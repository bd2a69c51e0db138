// The directory step: the target directory and the SUBDIRS below it.

#include <string>

#include "install/install_steps.h"
#include "install/install_ui.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "profile/profile.h"

namespace quillon {

int16_t refuseLongPath(InstallUi& ui, std::string_view path) {
  // Only the first 60 characters are shown, which keeps the message short however long the path
  // is.
  ui.progress("Error: path longer than " + std::to_string(kMaxPath) + " characters: " +
              std::string(path.substr(0, 60)) + "...\n");
  return install_code::kPathTooLong;
}

// On failure the code depends on the drive: a mapped drive gives kNoDriveDirectory, any other
// kCannotMakeDirectory.
int16_t checkDrive(InstallUi& ui, std::string_view path) {
  std::string problem;
  if (ensureDriveDirectory(path, &problem) == 0) return install_code::kOk;
  ui.progress("Error: " + problem + "\n");
  return driveIsMapped(driveLetterOf(path)) ? install_code::kNoDriveDirectory
                                            : install_code::kCannotMakeDirectory;
}

// The order matters: the length is checked before the path is used, the drive directory must exist
// before anything below it, and a file of that name is reported as such rather than as a failed
// creation. Only the last level is created, so a parent has to be listed before its children.
int16_t ensureDirectory(InstallUi& ui, std::string_view path) {
  if (!pathFits(path)) return refuseLongPath(ui, path);
  if (const int16_t drive = checkDrive(ui, path)) return drive;
  if (isFile(path)) return install_code::kFileInTheWay;
  if (isDirectory(path)) return install_code::kOk;
  ui.progress("Creating directory " + std::string(path) + "\n");
  return createDirectory(path) == 0 ? install_code::kOk : install_code::kCannotMakeDirectory;
}

int16_t SetupSubdirs(InstallUi& ui, const InstallContext& context) {
  const Profile& profile = *context.profile;
  const ProfileSection* section = profile.findSection("SUBDIRS");
  // Checked before the target is made, so a profile without the section changes nothing on the
  // disk.
  if (section == nullptr) return install_code::kSectionMissing;

  int16_t result = ensureDirectory(ui, context.targetDirectory);
  for (const ProfileEntry* line = profile.firstLine(section); line != nullptr && result == 0;
       line = profile.nextLine(section, line)) {
    // Lines without a value, such as "EMPTY=", are skipped; a null pointer must not reach the
    // concatenation below.
    if (line->value() == nullptr) continue;
    result = ensureDirectory(ui, context.targetDirectory + "\\" + line->value());
  }
  return result;
}

}  // namespace quillon
