// The profile step: the main program's profile written from the template of
// section PROFILE, with the target directory put in for "%PATH%". A profile
// that is already there holds the user's settings: it is replaced only when
// the user agrees, and then kept as a numbered copy (QUILLON.000, ...).

#include <string>

#include "install/install_steps.h"
#include "install/install_ui.h"
#include "install/line_reader.h"
#include "install/numbered_backup.h"
#include "install/profile_template.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "profile/profile.h"

namespace quillon {

namespace {

// The profile `destination` exists: asks, keeps the old one as a numbered
// copy, writes `text`. A failure leaves the old profile under its name.
int16_t replaceProfile(InstallUi& ui, const std::string& destination, const std::string& text) {
  if (fileContent(destination) == text) {
    ui.progress(destination + " is up to date\n");
    return install_code::kOk;
  }
  if (!ui.ask("Replace the profile " + destination +
              " with a new one? The old one is kept as a numbered copy.")) {
    ui.progress("Keeping the profile " + destination + "\n");
    return install_code::kOk;
  }
  const NumberedBackup backup = keepNumberedBackup(destination);
  if (backup.name.empty()) {
    ui.progress("Error: no backup name is free for " + destination + "\n");
    return install_code::kNoProfileBackupName;
  }
  ui.progress(destination + " -renamed-> " + backup.name + "\n");
  if (rewriteFile(backup.original, text) != 0) {
    undoNumberedBackup(backup);
    return install_code::kCannotCreate;
  }
  return install_code::kOk;
}

}  // namespace

int16_t SetupProfile(InstallUi& ui, const InstallContext& context) {
  const Profile& profile = *context.profile;
  const char* templateName = profile.getValue("PROFILE", "SRC");
  if (templateName == nullptr) return install_code::kOk;
  const char* profileName = profile.getValue("PROFILE", "DST");
  if (profileName == nullptr) return install_code::kNoDestination;

  const std::string source = context.installerDrive + context.installerDirectory + templateName;
  if (!pathFits(source)) return refuseLongPath(ui, source);
  const std::string destination = context.targetDirectory + "\\" + profileName;
  if (!pathFits(destination)) return refuseLongPath(ui, destination);

  TextReader in;
  if (in.open(source) != 0) return install_code::kSourceMissing;
  // The whole text first, then one atomic write: a failure leaves whatever
  // the destination held before.
  std::string text;
  std::string line;
  for (int number = 1; readWholeLine(in, &line); ++number) {
    std::string substituted = substitutePath(line, context.targetDirectory);
    const size_t length = substituted.size() - (substituted.back() == '\n' ? 1 : 0);
    if (length > static_cast<size_t>(kMaxTemplateLine - 1)) {
      ui.progress("Error: line " + std::to_string(number) + " of " + source +
                  " would be longer than " + std::to_string(kMaxTemplateLine - 1) + " characters\n");
      return install_code::kTemplateLineTooLong;
    }
    text += substituted;
  }
  if (in.error() != 0) return install_code::kSourceMissing;
  text = toDosText(text);
  if (!isFile(destination)) {
    return rewriteFile(destination, text) == 0 ? install_code::kOk : install_code::kCannotCreate;
  }
  return replaceProfile(ui, destination, text);
}

}  // namespace quillon
