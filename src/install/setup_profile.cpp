// The profile step: the main program's profile written from the template of
// section PROFILE, with the target directory put in for "%PATH%".

#include <string>

#include "install/install_steps.h"
#include "install/install_ui.h"
#include "install/line_reader.h"
#include "install/profile_template.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "profile/profile.h"

namespace quillon {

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
  if (rewriteFile(destination, toDosText(text)) != 0) return install_code::kCannotCreate;
  return install_code::kOk;
}

}  // namespace quillon
