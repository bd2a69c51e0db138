// The AUTOEXEC.BAT step: the old file is kept as the first free
// AUTOEXEC.nnn, and a new one is written from it with the target directory
// appended to its first PATH line. The new text goes to a file of its own
// that replaces AUTOEXEC.BAT only when it is complete; whenever it cannot be
// written, the old file stays (or is put back) under its name. When the
// first PATH line already lists the target, nothing is asked or changed.

#include <string>

#include "install/autoexec_path.h"
#include "install/install_steps.h"
#include "install/install_ui.h"
#include "install/line_reader.h"
#include "install/numbered_backup.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace quillon {

namespace {

// Whether the first PATH line that the step would change already lists the
// target. False when the file cannot be read: the step then reports that.
bool alreadyOnPath(const std::string& name, const std::string& target) {
  TextReader in;
  if (in.open(name) != 0) return false;
  std::string line;
  std::string edited;
  while (readWholeLine(in, &line)) {
    switch (editPathLine(line, target, &edited)) {
      case PathLineEdit::kAlreadyListed: return true;
      case PathLineEdit::kChanged:
      case PathLineEdit::kTooLong: return false;
      case PathLineEdit::kNotPathLine:
      case PathLineEdit::kNoLineEnd: break;
    }
  }
  return false;
}

// Drops the new text and gives the old file back its name alone.
void restore(TextWriter& out, const NumberedBackup& backup) {
  out.discard();
  undoNumberedBackup(backup);
}

int16_t editAutoExec(InstallUi& ui, const InstallContext& context, const std::string& name) {
  if (const int16_t drive = checkDrive(ui, name)) return drive;
  if (!isFile(name)) {
    ui.progress("Error: " + name + " not found");
    return install_code::kNoAutoExec;
  }
  if (alreadyOnPath(name, context.targetDirectory)) {
    ui.progress(context.targetDirectory + " is already on the PATH line of " + name + "\n");
    return install_code::kOk;
  }
  if (!ui.ask("Do you want install to modify your autoexec.bat?")) return install_code::kOk;

  const NumberedBackup backup = keepNumberedBackup(name);
  if (backup.name.empty()) {
    ui.progress("Error renaming " + name);
    return install_code::kNoBackupName;
  }
  ui.progress(name + " -renamed-> " + backup.name + "\n");

  // The new file takes the name as it is spelled on disk.
  TextWriter out;
  if (out.create(backup.original) != 0) {
    ui.progress("Error creating new " + name);
    restore(out, backup);
    return install_code::kCannotCreate;
  }
  TextReader in;
  if (in.open(backup.name) != 0) {
    ui.progress("Error opening " + backup.name);
    restore(out, backup);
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
        case PathLineEdit::kAlreadyListed:
          changed = true;
          break;
        case PathLineEdit::kTooLong:
          ui.progress("Error: the PATH line of " + name + " would be longer than " +
                      std::to_string(kMaxAutoExecLine - 1) + " characters");
          restore(out, backup);
          return install_code::kAutoExecLineTooLong;
        case PathLineEdit::kNotPathLine:
        case PathLineEdit::kNoLineEnd:
          break;
      }
    }
    out.write(line);
  }
  if (in.error() != 0) {
    ui.progress("Error reading " + backup.name);
    restore(out, backup);
    return install_code::kBackupUnreadable;
  }
  if (out.finish() != 0) {
    ui.progress("Error writing new " + name);
    restore(out, backup);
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
