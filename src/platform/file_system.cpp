/*
 * Answers questions about files and changes them whole, on program paths that hostPath() turns
 * into host names for the system calls. Drives without a mapping get their directory made on
 * demand, while a mapped one is left as the user set it up. Copies and rewrites go through an
 * AtomicFile and reach commit() only after all earlier steps succeeded.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/host_file_ops.h"

namespace quillon {
namespace {

int statHost(const std::string& host, struct stat* st) {
  return ::stat(host.c_str(), st) == 0 ? 0 : errno;
}

// Creates each missing directory of a host path, like mkdir -p, with mode
// 0700 as the XDG base directories ask for.
int createDirectoryChain(const std::string& host) {
  // The search starts at 1 so that a leading slash gives no empty part: /a/b is checked as /a,
  // then as /a/b, where no further slash is found and substr() takes the whole string.
  for (size_t slash = host.find('/', 1);; slash = host.find('/', slash + 1)) {
    const std::string part = host.substr(0, slash);
    struct stat st;
    if (::stat(part.c_str(), &st) != 0) {
      if (int e = checkFileFault(FileOp::kMakeDirectory, part)) return e;
      // EEXIST is accepted because another process may have made the directory since the stat()
      // above.
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    } else if (!S_ISDIR(st.st_mode)) {
      return ENOTDIR;
    }
    if (slash == std::string::npos) return 0;
  }
}

}  // namespace

bool isFile(std::string_view path) {
  struct stat st;
  return statHost(hostPath(path), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(std::string_view path) {
  struct stat st;
  return statHost(hostPath(path), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isReadOnlyFile(std::string_view path) {
  const std::string host = hostPath(path);
  struct stat st;
  if (statHost(host, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The permission bits count for every user: root may write anything.
  return (st.st_mode & 0222) == 0 || ::access(host.c_str(), W_OK) != 0;
}

int fileSize(std::string_view path, uint64_t* bytes) {
  struct stat st;
  if (int e = statHost(hostPath(path), &st)) return e;
  *bytes = static_cast<uint64_t>(st.st_size);
  return 0;
}

int fileStamp(std::string_view path, DosStamp* stamp) {
  struct stat st;
  if (int e = statHost(hostPath(path), &st)) return e;
  *stamp = dosStampOf(st.st_mtime);
  return 0;
}

int ensureDriveDirectory(std::string_view path, std::string* problem) {
  const char letter = driveLetterOf(path);
  if (letter == 0) return 0;
  const std::string directory = driveDirectory(letter);
  struct stat st;
  // An existing directory ends the matter whether the drive is mapped or not, so the mapping
  // counts only when something is missing or of the wrong kind.
  if (::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  if (driveIsMapped(letter)) {
    if (problem) {
      *problem = "drive " + std::string(1, letter) + ": is mapped by " + driveVariable(letter) +
                 " to " + directory + ", which is not a directory";
    }
    return ENOTDIR;
  }
  const int error = createDirectoryChain(directory);
  if (error != 0 && problem) {
    *problem = "cannot create " + directory + " for drive " + std::string(1, letter) +
               ": " + std::strerror(error);
  }
  return error;
}

int createDirectory(std::string_view path) {
  // mkdir() makes a single level and would fail with ENOENT under a drive directory that is not
  // there yet.
  if (int e = ensureDriveDirectory(path)) return e;
  std::string host = hostPath(path);
  if (int e = checkFileFault(FileOp::kMakeDirectory, host)) return e;
  return ::mkdir(host.c_str(), 0777) == 0 ? 0 : errno;
}

int removeFile(std::string_view path) {
  std::string host = hostPath(path);
  if (int e = checkFileFault(FileOp::kRemove, host)) return e;
  return ::unlink(host.c_str()) == 0 ? 0 : errno;
}

int renameNoReplace(std::string_view from, std::string_view to) {
  return renameHostNoReplace(hostPath(from), hostPath(to));
}

int renameReplace(std::string_view from, std::string_view to) {
  return renameHostReplacing(hostPath(from), hostPath(to));
}

int linkFile(std::string_view from, std::string_view to) {
  std::string source = hostPath(from);
  std::string target = hostPath(to);
  if (int e = checkFileFault(FileOp::kLink, target)) return e;
  // Without AT_SYMLINK_FOLLOW, Linux would give the symbolic link itself a second name instead of
  // the file behind it.
  return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0
             ? 0
             : errno;
}

int copyFile(std::string_view sourcePath, std::string_view targetPath) {
  File source;
  if (int e = source.open(sourcePath, OpenMode::kRead)) return e;
  struct stat st;
  // Times and mode are taken from the open descriptor before the first read, so they belong to the
  // very file being copied and the access time is the one before this copy.
  if (::fstat(source.descriptor(), &st) != 0) return errno;
  if (hostPath(targetPath) == source.path()) return EINVAL;

  // A link under the target's name is replaced, not written through: a copy
  // lands where it was asked to.
  AtomicFile copy;
  if (int e = copy.create(targetPath, TargetLink::kReplace)) return e;
  int error = 0;
  std::string buffer(1 << 16, '\0');
  // 200000 bytes take four reads, three of 65536 and one of 3392; a fifth returns nothing and ends
  // the loop.
  for (uint64_t offset = 0; error == 0;) {
    size_t got = 0;
    error = source.read(offset, buffer.data(), buffer.size(), &got);
    if (error != 0 || got == 0) break;
    error = copy.write(std::string_view(buffer.data(), got));
    offset += got;
  }
  if (error == 0) error = checkFileFault(FileOp::kSetTime, copy.temporaryPath());
  if (error == 0) {
    // The times are set after the last write, which would otherwise renew the modification time;
    // fchmod() below leaves it alone.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(copy.file().descriptor(), times) != 0) error = errno;
  }
  if (error == 0 && ::fchmod(copy.file().descriptor(), st.st_mode & 07777) != 0) error = errno;
  return error != 0 ? error : copy.commit();
}

int copyToDirectory(std::string_view source, std::string_view directory) {
  // The name comes from the resolved host path, so the copy has the spelling on disk rather than
  // the one the caller typed.
  std::string name = hostFileNameOf(hostPath(source));
  std::string dir = hostPath(directory);
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  return copyFile(source, dir + name);
}

int rewriteFile(std::string_view path, std::string_view data) {
  AtomicFile file;
  if (int e = file.create(path)) return e;
  if (int e = file.write(data)) return e;
  return file.commit();
}

int readFile(std::string_view path, std::string* data) {
  File file;
  if (int e = file.open(path, OpenMode::kRead)) return e;
  uint64_t bytes = 0;
  if (int e = file.size(&bytes)) return e;
  data->assign(static_cast<size_t>(bytes), '\0');
  size_t got = 0;
  if (int e = file.read(0, data->data(), data->size(), &got)) return e;
  // A file that shrank after its size was asked gives fewer bytes; the padding is cut off.
  data->resize(got);
  // A file that grew while being read: take the rest too.
  char more[4096];
  for (uint64_t offset = got;; offset += got) {
    if (int e = file.read(offset, more, sizeof more, &got)) return e;
    if (got == 0) break;
    data->append(more, got);
  }
  return 0;
}

std::string fileContent(std::string_view path) {
  std::string data;
  // readFile() may fail after storing part of the data, which must not pass for the content.
  if (readFile(path, &data) != 0) data.clear();
  return data;
}

int createTemporaryDirectory(std::string_view prefix, std::string* path) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base && *base) ? base : "/tmp";
  pattern += "/" + std::string(prefix) + ".XXXXXX";
  // mkdtemp() overwrites the X's in place, so the pattern must be a writable string of our own.
  if (!::mkdtemp(pattern.data())) {
    path->clear();
    return errno;
  }
  *path = pattern;
  return 0;
}

int removeTree(const std::string& hostPath) {
  auto removeOne = [](const char* p, const struct stat*, int type, FTW*) {
    return (type == FTW_DP ? ::rmdir(p) : ::unlink(p)) == 0 ? 0 : errno;
  };
  // FTW_DEPTH visits the contents before their directory, which rmdir() needs empty; FTW_PHYS
  // reports links themselves. A nonzero answer from the callback stops the walk and becomes the
  // result.
  return ::nftw(hostPath.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace quillon
