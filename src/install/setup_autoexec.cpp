// The AUTOEXEC.BAT step: the old file is renamed to the first free
// AUTOEXEC.nnn, and a new one is written from it with the target directory
// appended to its first PATH line. Whenever the new file cannot be written
// completely, it is removed and the old file is put back under its name.

#include <cerrno>
#include <cstdio>
#include <string>

#include "install/autoexec_path.h"
#include "install/install_steps.h"
#include "install/install_ui.h"
#include "install/line_reader.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace quillon {

namespace {

constexpr int kBackupNumbers = 1000;

// The first free backup name (DOS form), after renaming `original` to it;
// "" when none could be taken.
std::string renameToBackup(const std::string& bootDrive, const std::string& original) {
  for (int n = 0; n < kBackupNumbers; ++n) {
    char backup[32];
    std::snprintf(backup, sizeof backup, "%s:\\AUTOEXEC.%03d", bootDrive.c_str(), n);
    const int error = renameNoReplace(original, backup);
    if (error == 0) return backup;
    if (error != EEXIST) break;  // every further attempt fails the same way
  }
  return {};
}

// Drops the new text and puts the backup back under the original name.
void restore(TextWriter& out, const std::string& original, const std::string& backup) {
  out.discard();
  renameNoReplace(backup, original);
}

int16_t editAutoExec(InstallUi& ui, const InstallContext& context, const std::string& name) {
  if (!isFile(name)) {
    ui.progress("Error: " + name + " not found");
    return install_code::kNoAutoExec;
  }
  if (!ui.ask("Do you want install to modify your autoexec.bat?")) return install_code::kOk;

  // The host name as it is spelled on disk, so the new file gets it too.
  const std::string original = hostPath(name);
  const std::string backup = renameToBackup(context.bootDrive, original);
  if (backup.empty()) {
    ui.progress("Error renaming " + name);
    return install_code::kNoBackupName;
  }
  ui.progress(name + " -renamed-> " + backup + "\n");

  TextWriter out;
  if (out.create(original) != 0) {
    ui.progress("Error creating new " + name);
    restore(out, original, backup);
    return install_code::kCannotCreate;
  }
  TextReader in;
  if (in.open(backup) != 0) {
    ui.progress("Error opening " + backup);
    restore(out, original, backup);
    return install_code::kBackupUnreadable;
  }

  bool changed = false;
  std::string line;
  std::string edited;
  while (readWholeLine(in, &line)) {
    if (!changed) {
      switch (editPathLine(line, context.targetDirectory, &edited)) {
        case PathLineEdit::kChanged:
          changed = true;
          out.write(edited);
          continue;
        case PathLineEdit::kTooLong:
          ui.progress("Error: the PATH line of " + name + " would be longer than " +
                      std::to_string(kMaxAutoExecLine - 1) + " characters");
          restore(out, original, backup);
          return install_code::kAutoExecLineTooLong;
        case PathLineEdit::kNotPathLine:
        case PathLineEdit::kNoLineEnd:
          break;
      }
    }
    out.write(line);
  }
  if (in.error() != 0) {
    ui.progress("Error reading " + backup);
    restore(out, original, backup);
    return install_code::kBackupUnreadable;
  }
  if (out.finish() != 0) {
    ui.progress("Error writing new " + name);
    restore(out, original, backup);
    return install_code::kCannotCreate;
  }
  return install_code::kOk;
}

}  // namespace

int16_t SetupAutoExec(InstallUi& ui, const InstallContext& context) {
  ui.progress("\nSetupAutoExec:\n");
  const int16_t result = editAutoExec(ui, context, context.bootDrive + ":\\AUTOEXEC.BAT");
  ui.progress("\n");
  return result;
}

}  // namespace quillon
