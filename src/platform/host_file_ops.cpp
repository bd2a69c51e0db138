/*
 * Splits host paths and wraps the system calls that rename, remove and sync them. A nonzero answer
 * from checkFileFault takes the place of the system call, so a planned fault leaves the disk
 * untouched.
 */
#include "platform/host_file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file.h"

namespace quillon {

std::string hostDirectoryOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the substring before the slash would be empty.
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

std::string hostFileNameOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

int renameHostReplacing(const std::string& from, const std::string& to) {
  if (int e = checkFileFault(FileOp::kRename, to)) return e;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int renameHostNoReplace(const std::string& from, const std::string& to) {
  if (int e = checkFileFault(FileOp::kRename, to)) return e;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors lead to the fallback; any other, EEXIST among them, is the result.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse to replace: a second name, then drop the
  // first. link() fails with EEXIST when the target exists.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    // Saved because the unlink below, which takes the new name back so that only `from` remains,
    // may overwrite errno.
    const int e = errno;
    ::unlink(to.c_str());
    return e;
  }
  return 0;
}

int removeHost(const std::string& host) {
  if (int e = checkFileFault(FileOp::kRemove, host)) return e;
  return ::unlink(host.c_str()) == 0 ? 0 : errno;
}

void syncHostDirectory(const std::string& directory) {
  if (checkFileFault(FileOp::kSync, directory) != 0) return;
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace quillon
