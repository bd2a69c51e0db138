#pragma once
// The engine's only way to its files: a small file interface that the disk
// implementation (disk_storage.h) puts over the platform file services and
// that tests replace with an in-memory one (memory_storage.h) to inject
// faults: a failing write, a full disk, a short read, corrupted bytes.
//
// Results: 0 on success, otherwise a positive errno value (ENOENT, EEXIST,
// EACCES, ENOSPC, EWOULDBLOCK, EIO ...). Nothing throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillon {

enum class StorageMode {
  kRead,            // existing file, read only
  kReadWrite,       // existing file
  kCreateNew,       // new file; EEXIST when one exists
  kCreateTruncate,  // new or emptied file
};

class StorageFile {
 public:
  virtual ~StorageFile() = default;

  // Reads up to `count` bytes at `offset`; *got is less than `count` only at
  // the end of the file.
  virtual int read(uint64_t offset, void* buffer, size_t count, size_t* got) = 0;
  // Reads up to `pieces` * `pieceBytes` bytes at `offset` into the buffers
  // into[0], into[1] ... in turn, as read() would into one buffer; *got is
  // the bytes read. The default reads piece by piece.
  virtual int readPieces(uint64_t offset, char* const* into, size_t pieces, size_t pieceBytes,
                         size_t* got) {
    *got = 0;
    for (size_t i = 0; i < pieces; ++i) {
      size_t n = 0;
      if (int e = read(offset + i * pieceBytes, into[i], pieceBytes, &n)) return e;
      *got += n;
      if (n < pieceBytes) break;
    }
    return 0;
  }
  // Writes all `count` bytes at `offset`, growing the file as needed. On
  // failure a prefix may have been written.
  virtual int write(uint64_t offset, const void* data, size_t count) = 0;
  virtual int size(uint64_t* bytes) = 0;
  virtual int truncate(uint64_t bytes) = 0;
  virtual int sync() = 0;
  // Exclusive advisory lock, not waiting: EWOULDBLOCK while another open
  // file (another process, or another open of this process) holds it.
  // Released when the file is closed (destroyed).
  virtual int lockExclusive() = 0;
  // The name the file was opened under, after path resolution.
  virtual const std::string& path() const = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;

  virtual int open(std::string_view path, StorageMode mode,
                   std::unique_ptr<StorageFile>* out) = 0;
  // The name under which `path` is found (DOS names are case-insensitive);
  // `path` itself, as the name to create, when nothing matches.
  virtual std::string resolve(std::string_view path) = 0;
  virtual bool exists(std::string_view path) = 0;
  virtual int remove(std::string_view path) = 0;
  // Renames `from` to `to`, replacing `to` atomically; `to` keeps its
  // permission bits when it existed. A `to` that is a symbolic link keeps
  // it: the file the link names is the one replaced.
  virtual int replace(std::string_view from, std::string_view to) = 0;
  // A new, empty file for content that is to take the place of `target`
  // once complete: made under a fresh name that no one uses, never
  // following or reusing anything found under it (O_CREAT | O_EXCL |
  // O_NOFOLLOW), in the directory of the file `target` names (through a
  // symbolic link, of the file it points to), so that replace() can rename
  // it over that file. It takes the permission bits of an existing target.
  // *name receives the name to hand to replace() or remove().
  virtual int createBeside(std::string_view target, std::unique_ptr<StorageFile>* out,
                           std::string* name) = 0;
};

// The disk storage every environment uses unless told otherwise.
Storage& diskStorage();

}  // namespace quillon
