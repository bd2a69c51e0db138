/*
 * Derives the paths of an installation run by plain text operations, without asking the file
 * system whether anything exists. The functions share no state and can be called in any order.
 */
#include "install/install_context.h"

#include "install/string_pool.h"
#include "platform/dos_path.h"

namespace quillon {

void splitInstallerPath(std::string_view path, std::string* drive, std::string* directory) {
  drive->clear();
  // Only an ASCII letter before the colon makes a drive. Once it is cut off, "A:INSTALL.EXE" has
  // no separator left and its directory is empty.
  const bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (hasDrive) {
    drive->assign(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const size_t last = path.find_last_of("\\/");
  directory->assign(last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1));
}

std::string installProfileName(std::string_view installerPath) {
  return replaceExtension(installerPath, "INI");
}

std::string defaultTargetDirectory(std::string_view bootDrive) {
  return std::string(bootDrive) + ":\\ZOZUZAV";
}

std::string cleanTargetDirectory(std::string_view entered) {
  StringPool pool;
  std::string target(pool.trim(entered));
  // The size test keeps a lone "\" or "/" from becoming empty.
  if (target.size() > 1 && (target.back() == '\\' || target.back() == '/')) target.pop_back();
  return target;
}

}  // namespace quillon
