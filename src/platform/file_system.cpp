#include "platform/file_system.h"

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos_path.h"
#include "platform/file.h"

namespace quillon {
namespace {

int statHost(const std::string& host, struct stat* st) {
  return ::stat(host.c_str(), st) == 0 ? 0 : errno;
}

std::string directoryOf(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

std::string fileNameOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

// Creates a new file beside `target` under a name no one else uses.
int createTemporaryBeside(const std::string& target, File* file, std::string* tempPath) {
  static unsigned counter = 0;
  const std::string prefix = directoryOf(target) + "/." + fileNameOf(target) + "." +
                             std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *tempPath = prefix + std::to_string(++counter) + ".tmp";
    int e = file->openHost(*tempPath, OpenMode::kCreateNew);
    if (e != EEXIST) return e;
  }
  return EEXIST;
}

void removeHost(const std::string& host) {
  if (checkFileFault(FileOp::kRemove, host) == 0) ::unlink(host.c_str());
}

int renameHost(const std::string& from, const std::string& to) {
  if (int e = checkFileFault(FileOp::kRename, to)) return e;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void syncDirectory(const std::string& directory) {
  if (checkFileFault(FileOp::kSync, directory) != 0) return;
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int writeAll(File& file, std::string_view data) {
  // Pieces keep a full-disk failure close to where it happened.
  constexpr size_t kPiece = 1 << 16;
  for (size_t done = 0; done < data.size(); done += kPiece) {
    size_t n = std::min(kPiece, data.size() - done);
    if (int e = file.write(done, data.data() + done, n)) return e;
  }
  return 0;
}

// Finishes a temporary file and renames it to `target`; removes it on failure.
int commitTemporary(File& temp, const std::string& tempPath, const std::string& target,
                    int error) {
  if (error == 0) error = temp.sync();
  int closed = temp.close();
  if (error == 0) error = closed;
  if (error == 0) error = renameHost(tempPath, target);
  if (error != 0) {
    removeHost(tempPath);
    return error;
  }
  syncDirectory(directoryOf(target));
  return 0;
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

int createDirectory(std::string_view path) {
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
  std::string source = hostPath(from);
  std::string target = hostPath(to);
  if (int e = checkFileFault(FileOp::kRename, target)) return e;
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse to replace: a second name, then drop the
  // first. link() fails with EEXIST when the target exists.
  if (::link(source.c_str(), target.c_str()) != 0) return errno;
  if (::unlink(source.c_str()) != 0) {
    int e = errno;
    ::unlink(target.c_str());
    return e;
  }
  return 0;
}

int renameReplace(std::string_view from, std::string_view to) {
  return renameHost(hostPath(from), hostPath(to));
}

int linkFile(std::string_view from, std::string_view to) {
  std::string source = hostPath(from);
  std::string target = hostPath(to);
  if (int e = checkFileFault(FileOp::kLink, target)) return e;
  return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0
             ? 0
             : errno;
}

int copyFile(std::string_view sourcePath, std::string_view targetPath) {
  File source;
  if (int e = source.open(sourcePath, OpenMode::kRead)) return e;
  struct stat st;
  if (::fstat(source.descriptor(), &st) != 0) return errno;
  const std::string target = hostPath(targetPath);
  if (target == source.path()) return EINVAL;

  File temp;
  std::string tempPath;
  if (int e = createTemporaryBeside(target, &temp, &tempPath)) return e;
  int error = 0;
  std::string buffer(1 << 16, '\0');
  for (uint64_t offset = 0; error == 0;) {
    size_t got = 0;
    error = source.read(offset, buffer.data(), buffer.size(), &got);
    if (error != 0 || got == 0) break;
    error = temp.write(offset, buffer.data(), got);
    offset += got;
  }
  if (error == 0) error = checkFileFault(FileOp::kSetTime, tempPath);
  if (error == 0) {
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(temp.descriptor(), times) != 0) error = errno;
  }
  if (error == 0 && ::fchmod(temp.descriptor(), st.st_mode & 07777) != 0) error = errno;
  return commitTemporary(temp, tempPath, target, error);
}

int copyToDirectory(std::string_view source, std::string_view directory) {
  std::string name = fileNameOf(hostPath(source));
  std::string dir = hostPath(directory);
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  return copyFile(source, dir + name);
}

int rewriteFile(std::string_view path, std::string_view data) {
  std::string target = hostPath(path);
  struct stat st;
  const bool existed = ::lstat(target.c_str(), &st) == 0;
  if (existed && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(target.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  const bool keepMode = ::stat(target.c_str(), &st) == 0;
  if (keepMode && S_ISDIR(st.st_mode)) return EISDIR;

  File temp;
  std::string tempPath;
  if (int e = createTemporaryBeside(target, &temp, &tempPath)) return e;
  int error = writeAll(temp, data);
  if (error == 0 && keepMode && ::fchmod(temp.descriptor(), st.st_mode & 07777) != 0) {
    error = errno;
  }
  return commitTemporary(temp, tempPath, target, error);
}

int readFile(std::string_view path, std::string* data) {
  File file;
  if (int e = file.open(path, OpenMode::kRead)) return e;
  uint64_t bytes = 0;
  if (int e = file.size(&bytes)) return e;
  data->assign(static_cast<size_t>(bytes), '\0');
  size_t got = 0;
  if (int e = file.read(0, data->data(), data->size(), &got)) return e;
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
  if (readFile(path, &data) != 0) data.clear();
  return data;
}

int createTemporaryDirectory(std::string_view prefix, std::string* path) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base && *base) ? base : "/tmp";
  pattern += "/" + std::string(prefix) + ".XXXXXX";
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
  return ::nftw(hostPath.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace quillon
