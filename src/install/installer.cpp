/*
 * Takes one run from the installer's own path to an exit status. The path yields the profile name
 * and the installer's directory, the dialog supplies the boot drive and target, and the steps read
 * all of it from the InstallContext. The context only points at the local Profile, so the Profile
 * has to outlive the steps.
 */
#include "install/installer.h"

#include <cstring>
#include <memory>
#include <string>

#include "install/error_report.h"
#include "install/install_context.h"
#include "install/install_dialog.h"
#include "install/install_steps.h"
#include "install/install_ui.h"
#include "profile/profile.h"
#include "tui/screen.h"

namespace quillon {

namespace {

// Runs the dialog; false on Cancel. The context gets the boot drive as
// typed and the cleaned target.
bool askForTarget(Screen& screen, InstallContext& context) {
  char drive[InstallDialog::kDriveSize] = "C";
  char target[InstallDialog::kTargetSize] = {};
  // Derived from the initial "C" before the user types anything, so changing the drive letter in
  // the dialog does not move the target.
  const std::string defaultTarget = defaultTargetDirectory(drive);
  // The array is zero-filled and at most 143 characters are copied, so a terminator remains.
  std::strncpy(target, defaultTarget.c_str(), sizeof target - 1);
  int16_t result;
  {
    // The block destroys the dialog while the buffers it edits still exist.
    InstallDialog dialog(&screen, drive, target);
    result = dialog.run();
  }
  if (result != cmd::Ok) return false;
  context.bootDrive = drive;
  context.targetDirectory = cleanTargetDirectory(target);
  return true;
}

}  // namespace

int runInstaller(Screen& screen, std::string_view installerPath) {
  InstallUi ui(screen);
  if (installerPath.empty()) {
    ui.tell("Install initialization error");
    return install_code::kNotStarted;
  }
  const std::string profileName = installProfileName(installerPath);
  Profile profile(profileName.c_str());
  if (profile.sectionCount() == 0) {
    ui.tell("Install profile not found or invalid");
    return install_code::kNotStarted;
  }

  InstallContext context;
  context.profile = &profile;
  splitInstallerPath(installerPath, &context.installerDrive, &context.installerDirectory);
  if (!askForTarget(screen, context)) return install_code::kNotStarted;

  const int16_t code = runInstallSteps(ui, context);
  if (code == 0) {
    ui.tell("Installation Complete");
  } else {
    ui.tell(installErrorText(code));
  }
  return code;
}

}  // namespace quillon
