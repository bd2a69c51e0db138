#pragma once
// The redo journal of a table's in-place record rewrites.
//
// A changed record goes over its old bytes in one write, but the kernel
// copies a write page by page and a process killed between two pages leaves
// a record that straddles a page boundary half old and half new. So the new
// image is first written whole to the journal, and only then over the old
// record. An open that finds the unclean-close mark writes the journal's
// image again. The journal holds the most recent in-place write only, which
// the table file also holds once that write completed, so writing it again
// is harmless whether or not the write it guards had finished.
//
// File: the table's name with the extension JNL in the case of the table's
// own extension (CARDS.DBF: CARDS.JNL, cards.dbf: cards.jnl); a table whose
// extension is JNL itself gets ".JNL" added. One entry at offset 0, integers
// little-endian:
//    0   4  magic "JNL" 0x1A
//    4   4  n, the length of the image
//    8   8  the image's offset in the table file
//   16   n  the image
//   16+n 4  CRC-32 of bytes [0, 16 + n)
// An entry cut short, or with another magic or a wrong checksum, is torn:
// the write over the record had not begun, and the entry is ignored.
//
// The file is made new at the first rewrite of a session (with O_EXCL and
// O_NOFOLLOW; one left behind, or a link under its name, is removed first),
// locked like the table's other files, and removed when the table closes
// cleanly. A file of that name that neither is empty nor starts with the
// magic belongs to someone else: it is never written or removed.
//
// Results as storage.h: 0 or an errno value.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/storage.h"

namespace quillon {

inline constexpr size_t kJournalHeaderBytes = 16;
inline constexpr size_t kJournalTrailerBytes = 4;

// The journal's name (before case-insensitive lookup) for the table file
// `tablePath`.
std::string journalPathFor(std::string_view tablePath);

// The entry for `image` written at `offset`.
std::string encodeJournalEntry(uint64_t offset, std::string_view image);
// True when `bytes` begin with a whole, intact entry; its offset and image
// are then stored.
bool decodeJournalEntry(std::string_view bytes, uint64_t* offset, std::string* image);

class RecordJournal {
 public:
  // `lock`: take the exclusive lock when the file is opened.
  RecordJournal(Storage& storage, std::string path, bool lock)
      : storage_(&storage), path_(std::move(path)), lock_(lock) {}

  const std::string& path() const { return path_; }

  // Writes the entry for `count` bytes about to be written at `offset` of
  // the table file, opening the journal first when it is not open. On
  // failure the journal is emptied where it can be (a torn entry is ignored
  // anyway), so nothing of this write is replayed. EEXIST: the name belongs
  // to another file.
  int record(uint64_t offset, const char* data, size_t count);

  // Reads the entry the file holds: *found is false when there is no file,
  // the file is not a journal, or the entry is torn.
  int read(bool* found, uint64_t* offset, std::string* image);

  // Closes and removes the file when it is a journal. 0 when there is none.
  int discard();

 private:
  // Whether the file at path_ may be taken as the journal: empty, or an
  // entry's magic at its start.
  static bool isJournal(StorageFile& file);
  // Opens the journal to write, making it when there is none.
  int open();
  // Opens it to read: 0 with *file null when there is none.
  int openExisting(std::unique_ptr<StorageFile>* file);

  Storage* storage_;
  std::string path_;
  bool lock_;
  std::unique_ptr<StorageFile> file_;
  bool mayExist_ = true;  // false once the file is known to be absent
  std::string entry_;     // reused for every entry
};

}  // namespace quillon
