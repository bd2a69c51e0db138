/*
 * Turns a port name into a number, and the number into a target read from that port's environment
 * variable: a path, a command or nothing. The variables are read again on each call, so a change
 * takes effect at the next lookup. The readiness checks only look at permissions and at whether
 * the program exists; nothing is opened or started, so a later open can still fail.
 */
#include "platform/printer_port.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos_path.h"
#include "platform/host_file_ops.h"

namespace quillon {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isExecutableFile(const std::string& path) {
  struct stat st;
  // A directory can have execute permission too, so the check for a regular file is needed as
  // well.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

bool pathWritable(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
  }
  // A file that does not exist yet is created in its directory.
  const std::string dir = hostDirectoryOf(path);
  // Making a new file needs both write and search permission on its directory.
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

int printerPortNumber(std::string_view name) {
  // One trailing colon is dropped, so "LPT2:" is read as "LPT2"; a result of 0 stands for any name
  // that is not a port.
  if (name.size() == 5 && name.back() == ':') name.remove_suffix(1);
  if (name.size() != 4 || !equalsIgnoringCase(name.substr(0, 3), "LPT")) return 0;
  const char digit = name[3];
  return digit >= '1' && digit < '1' + kPrinterPorts ? digit - '0' : 0;
}

PrinterTarget commandTarget(std::string_view text) {
  // The bar is optional because printerTarget() also passes the plain word "lp".
  if (!text.empty() && text.front() == '|') text.remove_prefix(1);
  PrinterTarget target;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    // Trailing blanks leave i equal to start and add no empty word: "|lp  -d x " gives "lp", "-d"
    // and "x". Quotes have no special meaning and stay in the words.
    if (i > start) target.argv.emplace_back(text.substr(start, i - start));
  }
  if (!target.argv.empty()) target.kind = PrinterTarget::Kind::kCommand;
  return target;
}

PrinterTarget printerTarget(int port) {
  PrinterTarget target;
  if (port < 1 || port > kPrinterPorts) return target;
  const std::string variable = "QUILLON_LPT" + std::to_string(port);
  const char* value = std::getenv(variable.c_str());
  // An empty variable counts as unset. Only port 1 then falls back to lp, and only if that program
  // is found.
  if (value == nullptr || *value == '\0') {
    if (port == 1 && !findExecutable("lp").empty()) return commandTarget("lp");
    return target;
  }
  if (*value == '|') return commandTarget(value);
  target.kind = PrinterTarget::Kind::kPath;
  target.path = hostPath(value);
  return target;
}

bool targetReady(const PrinterTarget& target) {
  switch (target.kind) {
    case PrinterTarget::Kind::kPath:
      return pathWritable(target.path);
    case PrinterTarget::Kind::kCommand:
      return !target.argv.empty() && !findExecutable(target.argv.front()).empty();
    case PrinterTarget::Kind::kNone:
      break;
  }
  return false;
}

bool printerReady(int port) { return targetReady(printerTarget(port)); }

std::string findExecutable(std::string_view word) {
  if (word.empty()) return {};
  // A word with a slash is taken as a path as it stands and is never searched for in PATH.
  if (word.find('/') != std::string_view::npos) {
    std::string path(word);
    return isExecutableFile(path) ? path : std::string();
  }
  const char* env = std::getenv("PATH");
  const std::string_view dirs = env != nullptr ? env : "/usr/bin:/bin";
  size_t start = 0;
  // With "/bin:" the second round starts at 5, the length, and sees an empty entry; start then
  // becomes 6 and the loop ends. The first match in PATH order wins.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    // An empty entry would be the current directory: a program dropped
    // there must not run in place of the printer command, so it is skipped.
    const std::string_view dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = std::string(dir) + "/" + std::string(word);
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace quillon
