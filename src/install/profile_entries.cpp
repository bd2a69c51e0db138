/*
 * Checks that the paths in the install profile stay below the directories they belong to, judging
 * by their text alone and touching no file. checkProfileEntries() takes the sections in turn and
 * passes each path to staysInside(). The first one that fails goes to refuse(), which prints it
 * and supplies the code to return. Absent sections, keys and values are passed over.
 */
#include "install/profile_entries.h"

#include <string>

#include "install/install_ui.h"
#include "profile/profile.h"

namespace quillon {

namespace {

constexpr std::string_view kTarget = "target";
constexpr std::string_view kDistribution = "distribution";

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int16_t refuse(InstallUi& ui, std::string_view section, const ProfileEntry& entry,
               std::string_view directory) {
  std::string line = "Error: " + std::string(section) + " entry ";
  // An entry may lack a key; its value is then shown without "KEY=".
  if (entry.key()) line.append(entry.key()).append("=");
  line.append(entry.value() ? entry.value() : "");
  line.append(" leaves the ").append(directory).append(" directory\n");
  ui.progress(line);
  return install_code::kLeavesItsDirectory;
}

}  // namespace

// Looks at one component at a time, with either slash as separator. DATA\SUB passes, while A\..\B
// is refused at its second component even though it would end up inside. An empty path passes.
bool staysInside(std::string_view path) {
  if (!path.empty() && (path.front() == '\\' || path.front() == '/')) return false;
  // C:NAME is refused like C:\NAME, since a drive letter alone already leads away from the
  // directory.
  if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') return false;
  while (true) {
    const size_t separator = path.find_first_of("\\/");
    // In the last component separator is npos and substr() takes the rest, so a closing ".." is
    // caught before the loop ends.
    if (path.substr(0, separator) == "..") return false;
    if (separator == std::string_view::npos) return true;
    path.remove_prefix(separator + 1);
  }
}

int16_t checkProfileEntries(InstallUi& ui, const InstallContext& context) {
  const Profile& profile = *context.profile;
  if (const ProfileSection* section = profile.findSection("SUBDIRS")) {
    for (const ProfileEntry* line = profile.firstLine(section); line != nullptr;
         line = profile.nextLine(section, line)) {
      if (line->value() && !staysInside(line->value())) {
        return refuse(ui, "SUBDIRS", *line, kTarget);
      }
    }
  }
  if (const ProfileSection* section = profile.findSection("FILES")) {
    for (const ProfileEntry* line = profile.firstLine(section); line != nullptr;
         line = profile.nextLine(section, line)) {
      // This must come before the string_view is made, which cannot be built from a null pointer.
      if (line->value() == nullptr) continue;
      const std::string_view value = line->value();
      const size_t comma = value.find(',');
      // "FILE2.DBF,DATA" has its comma at 9, giving the name FILE2.DBF and the subdirectory DATA;
      // without a comma the whole value is the name.
      const std::string_view name = value.substr(0, comma);
      // The name is a source and, below the target, a destination.
      if (!staysInside(name)) return refuse(ui, "FILES", *line, kDistribution);
      if (comma != std::string_view::npos && !staysInside(value.substr(comma + 1))) {
        return refuse(ui, "FILES", *line, kTarget);
      }
    }
  }
  if (const ProfileEntry* source = profile.findEntry("PROFILE", "SRC");
      source && source->value() && !staysInside(source->value())) {
    return refuse(ui, "PROFILE", *source, kDistribution);
  }
  if (const ProfileEntry* destination = profile.findEntry("PROFILE", "DST");
      destination && destination->value() && !staysInside(destination->value())) {
    return refuse(ui, "PROFILE", *destination, kTarget);
  }
  return install_code::kOk;
}

}  // namespace quillon
