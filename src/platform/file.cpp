/*
 * Wraps a POSIX descriptor in a movable owner and passes creating, writing, truncating and syncing
 * through an optional process-wide fault hook. Opening stores the descriptor and host path
 * together; reads and writes then carry explicit offsets, so no shared file position is involved,
 * and closing resets both. Opens, transfers, truncations, syncs and locks interrupted by a signal
 * are repeated. FaultPlan is a ready-made hook that counts matching operations and decides which
 * of them fail.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_path.h"
#include "platform/file_system.h"

namespace quillon {
namespace {

FileFaults* installedFaults = nullptr;

}  // namespace

FileFaults* setFileFaults(FileFaults* faults) { return std::exchange(installedFaults, faults); }
FileFaults* fileFaults() { return installedFaults; }

File::~File() { close(); }

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

int File::open(std::string_view path, OpenMode mode) {
  if (mode == OpenMode::kCreateNew || mode == OpenMode::kCreateTruncate) {
    if (int e = ensureDriveDirectory(path)) return e;
  }
  return openHost(hostPath(path), mode);
}

int File::openHost(const std::string& host, OpenMode mode) {
  close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRead: flags |= O_RDONLY; break;
    case OpenMode::kReadWrite: flags |= O_RDWR; break;
    case OpenMode::kCreateNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    case OpenMode::kCreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  if (mode == OpenMode::kCreateNew || mode == OpenMode::kCreateTruncate) {
    // The hook is asked before the system call, because O_TRUNC would already have emptied the
    // file by the time a fault was reported.
    if (int e = checkFileFault(FileOp::kCreate, host)) return e;
  }
  int fd;
  do {
    fd = ::open(host.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return e;
  }
  // The members are set only once both checks have passed, so a failed open leaves the object
  // closed: the previous file was given up at the start.
  fd_ = fd;
  path_ = host;
  return 0;
}

int File::read(uint64_t offset, void* buffer, size_t count, size_t* got) {
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *got = done;
      return errno;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  *got = done;
  return 0;
}

int File::write(uint64_t offset, const void* data, size_t count) {
  size_t allowed = count;
  int fault = checkFileFault(FileOp::kWrite, path_, &allowed);
  if (allowed > count) allowed = count;
  // A shortened count answered with 0 stands for a full disk. Asked to write 100 bytes with 40
  // allowed, the loop writes 40 and the call then returns ENOSPC.
  if (fault == 0 && allowed < count) fault = ENOSPC;
  // An error with the count left alone means nothing may be written; an error with a lowered count
  // keeps its prefix.
  if (fault != 0 && allowed == count) allowed = 0;
  size_t done = 0;
  const auto* in = static_cast<const char*>(data);
  while (done < allowed) {
    ssize_t n = ::pwrite(fd_, in + done, allowed - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // No progress without an error would otherwise repeat forever.
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return fault;
}

int File::size(uint64_t* bytes) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return errno;
  *bytes = static_cast<uint64_t>(st.st_size);
  return 0;
}

int File::truncate(uint64_t bytes) {
  if (int e = checkFileFault(FileOp::kTruncate, path_)) return e;
  while (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int File::sync() {
  if (int e = checkFileFault(FileOp::kSync, path_)) return e;
  while (::fsync(fd_) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int File::lockExclusive() {
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int File::unlock() {
  while (::flock(fd_, LOCK_UN) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int File::close() {
  if (fd_ < 0) return 0;
  // The descriptor is forgotten before the system call, so a second close() or the destructor
  // cannot close a number the system has since reused.
  int fd = std::exchange(fd_, -1);
  path_.clear();
  // close() is not retried on EINTR: on Linux the descriptor is gone anyway.
  return ::close(fd) == 0 ? 0 : errno;
}

// ---- FaultPlan -------------------------------------------------------------

FaultPlan& FaultPlan::failWritesAfter(uint64_t bytes, int error) {
  writeBudget_ = bytes;
  writeError_ = error;
  return *this;
}

FaultPlan& FaultPlan::failNth(FileOp op, int nth, int error) {
  nthOp_ = op;
  nth_ = nth;
  nthError_ = error;
  nthSeen_ = 0;
  return *this;
}

FaultPlan& FaultPlan::crashAfter(int operations) {
  crashAfter_ = operations;
  return *this;
}

FaultPlan& FaultPlan::onlyPaths(std::string pathFilter) {
  filter_ = std::move(pathFilter);
  return *this;
}

int FaultPlan::check(FileOp op, const std::string& hostPath, size_t* count) {
  if (!filter_.empty() && hostPath.find(filter_) == std::string::npos) return 0;
  ++operations_;
  int error = 0;
  // The crash point comes first, so it overrides the other plans: with crashAfter(2), the third
  // matching operation and all later ones get EIO.
  if (crashAfter_ >= 0 && operations_ > crashAfter_) {
    error = EIO;
  } else if (nth_ > 0 && op == nthOp_ && ++nthSeen_ == nth_) {
    error = nthError_;
  } else if (op == FileOp::kWrite && count && writeError_ != 0) {
    // With a budget of 70000 and 65536 bytes counted, a write of 34464 finds 4464 left, is cut to
    // that and fails; a write that exactly uses up the budget passes.
    uint64_t left = written_ < writeBudget_ ? writeBudget_ - written_ : 0;
    if (*count > left) {
      *count = static_cast<size_t>(left);
      written_ += left;
      ++failures_;
      return writeError_;
    }
    written_ += *count;
  }
  if (error != 0) {
    ++failures_;
    if (count) *count = 0;
  }
  return error;
}

}  // namespace quillon
