/*
 * Turns program paths into host paths in two stages. mapDosPath() works on the text and the
 * environment only, replacing the drive and the backslashes. hostPath() then walks the result from
 * the left, asking the file system for each component's real spelling. replaceExtension() stands
 * apart and only edits text.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace quillon {
namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool hasDrive(std::string_view path) { return path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':'; }

std::string withoutTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string homeDirectory() {
  // An empty HOME counts as unset; the user database comes next and the current directory last.
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of `directory` that equals `name` without regard to case, the
// first in byte order when several do; "" when none.
std::string findIgnoringCase(const std::string& directory, std::string_view name) {
  // An empty directory means a relative path whose walk has just begun, so the current directory
  // is listed.
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return {};
  std::string best;
  while (const dirent* e = ::readdir(dir)) {
    std::string_view entry = e->d_name;
    // The entry name lives in storage that the next readdir() may overwrite, so best has to be a
    // copy. Keeping the smallest name makes the answer independent of listing order.
    if (equalsIgnoringCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

char driveLetterOf(std::string_view path) { return hasDrive(path) ? path[0] : 0; }

std::string driveVariable(char letter) {
  // Lowering first makes 'c' and 'C' name the same variable. The arithmetic holds for letters
  // only.
  return std::string("QUILLON_DRIVE_") + static_cast<char>(lowerAscii(letter) - 'a' + 'A');
}

bool driveIsMapped(char letter) {
  const char* mapped = std::getenv(driveVariable(letter).c_str());
  return mapped != nullptr && *mapped != '\0';
}

std::string driveDirectory(char letter) {
  if (const char* mapped = std::getenv(driveVariable(letter).c_str()); mapped && *mapped) {
    return withoutTrailingSlashes(mapped);
  }
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = withoutTrailingSlashes(xdg);
  } else {
    base = homeDirectory() + "/.local/share";
  }
  // A root base would otherwise give "//quillon/drive_c" instead of "/quillon/drive_c".
  if (base == "/") base.clear();
  return base + "/quillon/drive_" + lowerAscii(letter);
}

std::string mapDosPath(std::string_view path) {
  std::string rest;
  std::string result;
  if (hasDrive(path)) {
    result = driveDirectory(path[0]);
    rest = path.substr(2);
  } else {
    rest = path;
  }
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  // driveDirectory() never answers an empty string, so an empty result means that the path has no
  // drive.
  if (result.empty()) return rest;
  if (rest.empty() || rest == "/") return result;
  if (rest.front() != '/') result += '/';
  return result + rest;
}

std::string hostPath(std::string_view path) {
  std::string mapped = mapDosPath(path);
  // A path that exists as spelled is answered at once, so an exact match wins and no directory is
  // listed.
  if (mapped.empty() || exists(mapped)) return mapped;

  // Walk the components; `resolved` is the host spelling so far.
  std::string resolved;
  size_t pos = 0;
  if (mapped.front() == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= mapped.size()) {
    size_t slash = mapped.find('/', pos);
    if (slash == std::string::npos) slash = mapped.size();
    std::string_view component = std::string_view(mapped).substr(pos, slash - pos);
    const bool last = slash >= mapped.size();
    std::string candidate = resolved;
    if (!candidate.empty() && candidate.back() != '/') candidate += '/';
    // Empty components come from doubled slashes. They and the dot names are kept as they are and
    // never looked up by case.
    if (component.empty() || component == "." || component == ".." ||
        exists(candidate + std::string(component))) {
      candidate += component;
    } else {
      std::string match = findIgnoringCase(resolved, component);
      if (match.empty()) {
        // No such entry: this and the rest stay as written.
        return candidate + mapped.substr(pos);
      }
      candidate += match;
    }
    resolved = std::move(candidate);
    if (last) break;
    pos = slash + 1;
    if (pos == mapped.size()) {  // trailing slash
      resolved += '/';
      break;
    }
  }
  return resolved;
}

std::string replaceExtension(std::string_view path, std::string_view extension) {
  size_t nameStart = path.find_last_of("/\\");
  nameStart = (nameStart == std::string_view::npos) ? 0 : nameStart + 1;
  // Without a separator the name of "C:NAME" starts after the colon, at index 2.
  if (nameStart == 0 && hasDrive(path)) nameStart = 2;
  size_t dot = path.rfind('.');
  std::string result;
  // A dot at nameStart is a leading dot and one before it belongs to a directory; neither starts
  // an extension. In "C:\DIR.OLD\NAME" the dot is at 6 and the name at 11, so the extension is
  // appended.
  if (dot != std::string_view::npos && dot > nameStart) {
    result = path.substr(0, dot + 1);
  } else {
    result = path;
    result += '.';
  }
  result += extension;
  return result;
}

}  // namespace quillon
