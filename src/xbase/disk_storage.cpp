/*
 * Implements the storage interface on real files. DiskStorage maps program paths to host paths,
 * opens or creates a File and hands it out wrapped in a DiskFile, which owns it from then on.
 * Calls return 0 or an error number, and *out is set only on success. createBeside and replace
 * serve rewriting a file: the new one is made in the target's directory, takes on its permission
 * bits and is then renamed over it.
 */
#include "xbase/disk_storage.h"

#include <sys/stat.h>
#include <sys/uio.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/host_file_ops.h"
#include "platform/no_destructor.h"

namespace quillon {
namespace {

class DiskFile : public StorageFile {
 public:
  explicit DiskFile(File file) : file_(std::move(file)) {}

  int read(uint64_t offset, void* buffer, size_t count, size_t* got) override {
    return file_.read(offset, buffer, count, got);
  }
  // One preadv() straight into the pieces (a cache's blocks), without a
  // copy through a buffer of their whole size.
  int readPieces(uint64_t offset, char* const* into, size_t pieces, size_t pieceBytes,
                 size_t* got) override {
    // Bounds the two iovec arrays on the stack; longer requests go to the base class.
    constexpr size_t kMaxPieces = 64;
    if (pieces > kMaxPieces) return StorageFile::readPieces(offset, into, pieces, pieceBytes, got);
    iovec io[kMaxPieces];
    for (size_t i = 0; i < pieces; ++i) io[i] = {into[i], pieceBytes};
    const size_t total = pieces * pieceBytes;
    size_t done = 0;
    // preadv() may return fewer bytes than asked, so the rest is requested again until all pieces
    // are full or the file ends. A zero piece count or size makes total 0 and skips the loop, and
    // with it the division by pieceBytes.
    while (done < total) {
      // Skip the pieces already filled; the first one may be filled in part.
      const size_t first = done / pieceBytes;
      iovec rest[kMaxPieces];
      size_t n = 0;
      for (size_t i = first; i < pieces; ++i) rest[n++] = io[i];
      // With pieces of 100 bytes and 150 done, first is 1 and the read goes on 50 bytes into that
      // piece, with 50 left in it.
      rest[0].iov_base = static_cast<char*>(rest[0].iov_base) + (done - first * pieceBytes);
      rest[0].iov_len -= done - first * pieceBytes;
      ssize_t r = ::preadv(file_.descriptor(), rest, static_cast<int>(n),
                           static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        *got = done;
        return errno;
      }
      // End of file is no error: the caller sees it as *got below the total.
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    *got = done;
    return 0;
  }
  int write(uint64_t offset, const void* data, size_t count) override {
    return file_.write(offset, data, count);
  }
  int size(uint64_t* bytes) override { return file_.size(bytes); }
  int truncate(uint64_t bytes) override { return file_.truncate(bytes); }
  int sync() override { return file_.sync(); }
  int lockExclusive() override { return file_.lockExclusive(); }
  const std::string& path() const override { return file_.path(); }

 private:
  File file_;
};

OpenMode platformMode(StorageMode mode) {
  switch (mode) {
    case StorageMode::kRead: return OpenMode::kRead;
    case StorageMode::kReadWrite: return OpenMode::kReadWrite;
    case StorageMode::kCreateNew: return OpenMode::kCreateNew;
    // Leaves the switch for the return below, which gives the function a value on every path.
    case StorageMode::kCreateTruncate: break;
  }
  return OpenMode::kCreateTruncate;
}

}  // namespace

int DiskStorage::open(std::string_view path, StorageMode mode,
                      std::unique_ptr<StorageFile>* out) {
  File file;
  if (int e = file.openHost(hostPath(path), platformMode(mode))) return e;
  *out = std::make_unique<DiskFile>(std::move(file));
  return 0;
}

std::string DiskStorage::resolve(std::string_view path) { return hostPath(path); }

// True for a directory too; any failure of stat(), not just a missing file, counts as absent.
bool DiskStorage::exists(std::string_view path) {
  struct stat st;
  return ::stat(hostPath(path).c_str(), &st) == 0;
}

int DiskStorage::remove(std::string_view path) { return removeFile(path); }

int DiskStorage::replace(std::string_view from, std::string_view to) {
  const std::string target = writeThroughTarget(hostPath(to));
  struct stat st;
  // The rename puts the new file's own mode in place, so the old target's permission bits are
  // copied to it beforehand. Without an existing target the new file keeps its mode.
  if (::stat(target.c_str(), &st) == 0) {
    ::chmod(hostPath(from).c_str(), st.st_mode & 07777);
  }
  return renameReplace(from, target);
}

int DiskStorage::createBeside(std::string_view target, std::unique_ptr<StorageFile>* out,
                              std::string* name) {
  const std::string real = writeThroughTarget(hostPath(target));
  File file;
  if (int e = createUniqueFile(hostDirectoryOf(real), hostFileNameOf(real), &file, name)) {
    return e;
  }
  struct stat st;
  // Only a regular file passes its mode on; with no target the new file stays as created.
  if (::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ::fchmod(file.descriptor(), st.st_mode & 07777) != 0) {
    // Saved first, since closing and removing the file may change errno.
    const int e = errno;
    file.close();
    removeHost(*name);
    return e;
  }
  *out = std::make_unique<DiskFile>(std::move(file));
  return 0;
}

Storage& diskStorage() {
  // Never destroyed: environments that static objects own close their
  // tables through it while the process ends.
  static NoDestructor<DiskStorage> storage;
  return *storage;
}

}  // namespace quillon
