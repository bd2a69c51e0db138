#pragma once
// An open file: positioned reads and writes on a POSIX descriptor, an
// exclusive advisory lock, and the fault hook that tests use to make chosen
// operations fail.
//
// Results: every operation that can fail answers 0 on success or the errno
// value of the failure (a positive number: ENOENT, EEXIST, ENOSPC, EWOULDBLOCK
// ...). Nothing throws. Paths are program paths (see dos_path.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

enum class OpenMode {
  kRead,            // existing file, read only
  kReadWrite,       // existing file, read and write
  kCreateNew,       // new file, read and write; EEXIST when anything, a
                    // symbolic link included, has the name (never followed)
  kCreateTruncate,  // new or emptied file, read and write; follows a link
                    // under the name: whole files others may reach go
                    // through AtomicFile (atomic_file.h) instead
};

class File {
 public:
  File() = default;
  ~File();  // closes; the result is lost, call close() to see it
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens `path`; a file already open is closed first. Directories are
  // refused with EISDIR. New files get mode 0666 less the umask; creating
  // one on a default-mapped drive creates the drive's directory first
  // (ensureDriveDirectory() in file_system.h).
  int open(std::string_view path, OpenMode mode);
  // The same for a host path that is used as it stands (no lookup).
  int openHost(const std::string& hostPath, OpenMode mode);
  bool isOpen() const { return fd_ >= 0; }
  // The host path it was opened under ("" when closed).
  const std::string& path() const { return path_; }

  // Reads up to `count` bytes at `offset`; *got is what was read, less than
  // `count` only at the end of the file. Retries EINTR and short reads.
  // REQUIRES: open.
  int read(uint64_t offset, void* buffer, size_t count, size_t* got);
  // Writes all `count` bytes at `offset`, retrying EINTR and short writes.
  // On failure part of the data may have been written. REQUIRES: open.
  int write(uint64_t offset, const void* data, size_t count);

  int size(uint64_t* bytes) const;
  int truncate(uint64_t bytes);
  int sync();  // fsync

  // Exclusive advisory lock (flock) on the open file, not waiting: EWOULDBLOCK
  // when another open file description holds it (another process, or another
  // File of this process on the same file). Released by unlock() or close().
  int lockExclusive();
  int unlock();

  // Closes the file and releases its lock; 0 when it was not open.
  int close();

  int descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// ---- Fault injection (tests only) ----------------------------------------
//
// While a FileFaults is installed every mutating file operation of this
// folder asks it first: creating or truncating on open, writing, truncating,
// syncing, renaming, linking, removing, creating a directory, setting a
// modification time. A nonzero answer makes the operation fail with that
// errno without doing anything. For a write the hook may lower *count to let
// only that prefix reach the disk before the write fails (with its answer, or
// ENOSPC when it answered 0): a full disk.
// With none installed the cost is one pointer test per operation.

enum class FileOp { kCreate, kWrite, kTruncate, kSync, kRename, kLink, kRemove,
                    kMakeDirectory, kSetTime };

class FileFaults {
 public:
  virtual ~FileFaults() = default;
  // `count`: for kWrite the bytes about to be written (may be lowered),
  // otherwise null.
  virtual int check(FileOp op, const std::string& hostPath, size_t* count) = 0;
};

// Installs `faults` (not owned, may be null) and answers the previous hook.
FileFaults* setFileFaults(FileFaults* faults);
// The installed hook, null when none. Used by the file services.
FileFaults* fileFaults();

class ScopedFileFaults {
 public:
  explicit ScopedFileFaults(FileFaults* f) : previous_(setFileFaults(f)) {}
  ~ScopedFileFaults() { setFileFaults(previous_); }
  ScopedFileFaults(const ScopedFileFaults&) = delete;
  ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;

 private:
  FileFaults* previous_;
};

// The usual plans, combinable:
//   failWritesAfter(n)    every write past the first n bytes written fails
//                         with ENOSPC (the bytes up to n do reach the disk);
//   failNth(op, k, err)   the k-th operation (1-based) of kind op fails;
//   crashAfter(k)         operations after the first k all fail with EIO, as
//                         if the process had died there: nothing after that
//                         point (not even cleanup) reaches the disk.
// Only paths containing `pathFilter` are affected (all when it is empty).
class FaultPlan : public FileFaults {
 public:
  FaultPlan& failWritesAfter(uint64_t bytes, int error = 28 /* ENOSPC */);
  FaultPlan& failNth(FileOp op, int nth, int error = 5 /* EIO */);
  FaultPlan& crashAfter(int operations);
  FaultPlan& onlyPaths(std::string pathFilter);

  int check(FileOp op, const std::string& hostPath, size_t* count) override;

  // Operations seen (of the affected paths), failed ones included.
  int operations() const { return operations_; }
  int failures() const { return failures_; }
  bool crashed() const { return crashAfter_ >= 0 && operations_ > crashAfter_; }

 private:
  uint64_t writeBudget_ = UINT64_MAX;
  int writeError_ = 0;
  FileOp nthOp_ = FileOp::kWrite;
  int nth_ = 0;
  int nthError_ = 0;
  int nthSeen_ = 0;
  int crashAfter_ = -1;
  int operations_ = 0;
  int failures_ = 0;
  uint64_t written_ = 0;
  std::string filter_;
};

// Asks the installed hook about an operation; 0 when none is installed.
inline int checkFileFault(FileOp op, const std::string& hostPath,
                          size_t* count = nullptr) {
  FileFaults* f = fileFaults();
  return f ? f->check(op, hostPath, count) : 0;
}

}  // namespace quillon
