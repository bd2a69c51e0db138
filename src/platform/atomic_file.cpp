/*
 * Replaces files by writing a temporary file beside the target and renaming it over the target.
 * create() settles which host file is meant and opens the temporary one, write() appends to it,
 * and commit() syncs, closes and renames. A non-empty temporary_ means that there is a file to
 * remove: create() sets it last, a successful commit() clears it, and discard(), which the
 * destructor also calls, acts on it.
 */
#include "platform/atomic_file.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/host_file_ops.h"

namespace quillon {
namespace {

// Room for the random part and ".tmp" within the 255 bytes of a file name.
constexpr size_t kMaxStem = 200;
// Only EEXIST leads to another try; any other error ends the search at once.
constexpr int kAttempts = 16;

// 64 random bits as 16 hex digits. getrandom() does not fail for so few
// bytes once the system is up; the clock is the fallback.
std::string randomPart() {
  uint64_t bits = 0;
  // GRND_NONBLOCK returns an error instead of waiting when the system has no randomness ready yet;
  // a short read is treated the same way.
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    bits = static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ull ^
           static_cast<uint64_t>(now.tv_sec) << 20 ^ static_cast<uint64_t>(::getpid());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (char& c : text) {
    c = kHex[bits & 15];
    bits >>= 4;
  }
  return text;
}

}  // namespace

// For directory "" and stem "A.INI" the path is "./.A.INI.", 16 hex digits and ".tmp". With the
// stem cut to 200 a name has at most 1 + 200 + 1 + 16 + 4 = 222 bytes.
int createUniqueFile(const std::string& directory, std::string_view stem, File* file,
                     std::string* path) {
  std::string prefix = directory;
  if (prefix.empty()) prefix = ".";
  if (prefix.back() != '/') prefix += '/';
  prefix += '.';
  prefix.append(stem.substr(0, kMaxStem));
  prefix += '.';
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    *path = prefix + randomPart() + ".tmp";
    error = file->openHost(*path, OpenMode::kCreateNew);  // O_EXCL | O_NOFOLLOW
  }
  if (error != 0) path->clear();
  return error;
}

std::string writeThroughTarget(std::string target) {
  struct stat st{};
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // A dangling link is not followed: the new file takes its place.
    if (char* real = ::realpath(target.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  return target;
}

int AtomicFile::create(std::string_view targetPath, TargetLink link) {
  // A temporary file from an earlier create() would otherwise lose its name here and stay on the
  // disk.
  discard();
  if (int e = ensureDriveDirectory(targetPath)) return e;
  std::string target = hostPath(targetPath);
  if (link == TargetLink::kWriteThrough) target = writeThroughTarget(std::move(target));
  struct stat st{};
  // After writeThroughTarget() a remaining link is a dangling one: stat() fails and the target
  // counts as new. With kReplace, lstat() sees the link itself, whose mode is not copied below
  // because it is no regular file.
  const bool exists = (link == TargetLink::kWriteThrough ? ::stat(target.c_str(), &st)
                                                          : ::lstat(target.c_str(), &st)) == 0;
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;

  std::string temporary;
  if (int e = createUniqueFile(hostDirectoryOf(target), hostFileNameOf(target), &file_,
                               &temporary)) {
    return e;
  }
  // The members do not know the temporary file yet, so discard() could not remove it; that is done
  // by hand. errno is saved first, since closing may change it.
  if (exists && S_ISREG(st.st_mode) && ::fchmod(file_.descriptor(), st.st_mode & 07777) != 0) {
    const int e = errno;
    file_.close();
    removeHost(temporary);
    return e;
  }
  target_ = std::move(target);
  temporary_ = std::move(temporary);
  written_ = 0;
  return 0;
}

int AtomicFile::write(std::string_view data) {
  // Pieces keep a full-disk failure close to where it happened.
  constexpr size_t kPiece = 1 << 16;
  for (size_t done = 0; done < data.size(); done += kPiece) {
    const size_t n = std::min(kPiece, data.size() - done);
    // written_ moves on only after a piece has been written in full, and it is an explicit offset,
    // so positioned writes through file() do not shift it.
    if (int e = file_.write(written_, data.data() + done, n)) return e;
    written_ += n;
  }
  return 0;
}

int AtomicFile::commit() {
  if (!file_.isOpen()) return EBADF;
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file. The file is closed even if the sync fails, and the first error is
  // the one returned.
  int error = file_.sync();
  const int closed = file_.close();
  if (error == 0) error = closed;
  if (error == 0) error = renameHostReplacing(temporary_, target_);
  if (error != 0) {
    discard();
    return error;
  }
  // From here on the destructor finds nothing to remove.
  temporary_.clear();
  syncHostDirectory(hostDirectoryOf(target_));
  return 0;
}

void AtomicFile::discard() {
  file_.close();
  if (!temporary_.empty()) removeHost(temporary_);
  temporary_.clear();
  written_ = 0;
}

}  // namespace quillon
