// The file step: every FILES entry compared with what the target holds and
// copied when it is new or the user agrees to replace it.

#include <cstdio>
#include <cstring>
#include <string>

#include "install/file_date_text.h"
#include "install/install_steps.h"
#include "install/install_ui.h"
#include "install/string_pool.h"
#include "platform/file_system.h"
#include "profile/profile.h"

namespace quillon {

// The pieces are views of text held by the local pool, so the finished question is copied into a
// std::string before the pool goes. The date text is trimmed first to let the closing bracket
// follow the year directly.
std::string replaceQuestion(std::string_view destination, uint16_t destinationDate,
                            uint16_t destinationTime, std::string_view source,
                            uint16_t sourceDate, uint16_t sourceTime) {
  StringPool pool;
  auto describe = [&pool](std::string_view path, uint16_t date, uint16_t time) {
    return pool.join(path, pool.concat("(", pool.concat(pool.trim(fileDateText(date, time)), ")")));
  };
  const std::string_view to = describe(destination, destinationDate, destinationTime);
  const std::string_view from = describe(source, sourceDate, sourceTime);
  return std::string(pool.concat(pool.join("Replace", pool.join(to, pool.join("with", from))), "?"));
}

// Returns kOk when the file is to be copied, kLeaveAlone when the target keeps what it has, and
// kSourceMissing when the source is absent or its stamp or size cannot be read. A destination
// whose stamp or size cannot be read is treated like an absent one: it is copied over without a
// question.
int16_t compareFiles(InstallUi& ui, std::string_view source, std::string_view destination) {
  DosStamp sourceStamp;
  uint64_t sourceSize = 0;
  if (!isFile(source) || fileStamp(source, &sourceStamp) != 0 || fileSize(source, &sourceSize) != 0) {
    return install_code::kSourceMissing;
  }
  DosStamp destinationStamp;
  uint64_t destinationSize = 0;
  if (!isFile(destination) || fileStamp(destination, &destinationStamp) != 0 ||
      fileSize(destination, &destinationSize) != 0) {
    return install_code::kOk;
  }
  // Contents are not compared. Equal stamps with sizes 4 and 6 still lead to the question, while
  // equal stamps and sizes count as the same file.
  if (sourceStamp == destinationStamp && sourceSize == destinationSize) {
    return install_code::kLeaveAlone;
  }
  const std::string question =
      replaceQuestion(destination, destinationStamp.date, destinationStamp.time, source,
                      sourceStamp.date, sourceStamp.time);
  return ui.ask(question) ? install_code::kOk : install_code::kLeaveAlone;
}

// Calls the two-argument overload, which returns 0 or an error number for strerror(). The number
// appears only in the progress line; the caller gets kCopyFailed whatever the cause.
int16_t copyToDirectory(InstallUi& ui, std::string_view source, std::string_view directory) {
  if (const int error = quillon::copyToDirectory(source, directory)) {
    ui.progress("Error copying " + std::string(source) + ": " + std::strerror(error) + "\n");
    return install_code::kCopyFailed;
  }
  return install_code::kOk;
}

int16_t installFile(InstallUi& ui, const InstallContext& context, std::string_view subdir,
                    std::string_view name) {
  // No separator is added between directory and name, so installerDirectory must end with its own.
  std::string source = context.installerDrive + context.installerDirectory + std::string(name);
  if (!pathFits(source)) return refuseLongPath(ui, source);
  std::string destination = context.targetDirectory + "\\";
  if (!subdir.empty()) destination.append(subdir).append("\\");
  destination.append(name);
  if (!pathFits(destination)) return refuseLongPath(ui, destination);

  ui.progress("Checking: " + source + " vs. " + destination + "\n");
  const int16_t compared = compareFiles(ui, source, destination);
  // kLeaveAlone is not 0 and would end the loop in SetupFiles() as a failure, so it becomes kOk
  // here.
  if (compared == install_code::kLeaveAlone) return install_code::kOk;
  if (compared != install_code::kOk) return compared;

  // The cut is made at the last backslash of the whole path: a name HELP\A.DBF without a
  // subdirectory gives C:\ZOZUZAV\HELP. A backslash is there in any case, added after the target
  // directory.
  const std::string directory = destination.substr(0, destination.rfind('\\'));
  ui.progress(source + " --> " + directory + "\n");
  return copyToDirectory(ui, source, directory);
}

int16_t SetupFiles(InstallUi& ui, const InstallContext& context) {
  const Profile& profile = *context.profile;
  const ProfileSection* section = profile.findSection("FILES");
  if (section == nullptr) return install_code::kSectionMissing;

  int16_t result = install_code::kOk;
  // Declared outside the loop because the notice after it names the entry that failed.
  std::string name;
  // The first failure ends the loop; files copied before it stay in the target.
  for (const ProfileEntry* line = profile.firstLine(section); line != nullptr && result == 0;
       line = profile.nextLine(section, line)) {
    if (line->value() == nullptr) continue;
    const std::string_view value = line->value();
    const size_t comma = value.find(',');
    // Without a comma, find() gives npos and substr() takes the whole value. "X.DBF," gives an
    // empty subdirectory, meaning the target itself, and ",DATA" an empty name, which is skipped.
    name.assign(value.substr(0, comma));
    if (name.empty()) continue;
    const std::string_view subdir =
        comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    if (name.size() > static_cast<size_t>(kMaxFileName)) {
      ui.progress("Error: file name longer than " + std::to_string(kMaxFileName) +
                  " characters: " + name + "\n");
      result = install_code::kNameTooLong;
    } else {
      result = installFile(ui, context, subdir, name);
    }
  }
  if (result != 0) {
    char text[64];
    // The name is cut to 14 characters, so MISSINGFILE12345.DBF is shown as MISSINGFILE123.
    std::snprintf(text, sizeof text, "Error %d installing %.14s", result, name.c_str());
    ui.tell(text);
  }
  return result;
}

}  // namespace quillon
