#pragma once
// The values of one installation run: where the installer lies, the boot
// drive and target directory the user chose, and the install profile.
//
// On this system the installer's path is a host path (/opt/dist/install):
// its drive part is then empty and its directory part is the host directory
// with its trailing "/". A DOS-style path (A:\SETUP\INSTALL.EXE) splits into
// "A:" and "\SETUP\".

#include <string>
#include <string_view>

#include "install/install_codes.h"

namespace quillon {

class Profile;

struct InstallContext {
  std::string bootDrive = "C";     // as typed in the dialog, up to 2 characters
  std::string installerDrive;      // "A:" or ""
  std::string installerDirectory;  // ends with "\" or "/"
  std::string targetDirectory;     // trimmed, without a trailing "\"
  const Profile* profile = nullptr;  // the install profile (not owned)
};

// Splits the installer's own path into its drive part (a letter and ":", or
// "") and its directory part (up to and including the last "\" or "/", or ""
// when there is none).
void splitInstallerPath(std::string_view path, std::string* drive, std::string* directory);

// The install profile's name: the installer's path with the extension of its
// file name replaced by "INI", or ".INI" appended when it has none.
std::string installProfileName(std::string_view installerPath);

// The default target: the boot drive and "\ZOZUZAV" ("C:\ZOZUZAV").
std::string defaultTargetDirectory(std::string_view bootDrive);

// The target as entered, cleaned: leading and trailing whitespace removed,
// then one trailing "\" (or "/") removed unless it is the whole text, so
// "C:\" becomes "C:" (the drive's own directory) and "D:\APPS\" "D:\APPS".
std::string cleanTargetDirectory(std::string_view entered);

// Whether a path the steps form stays within kMaxPath characters.
inline bool pathFits(std::string_view path) { return path.size() <= static_cast<size_t>(kMaxPath); }

}  // namespace quillon
