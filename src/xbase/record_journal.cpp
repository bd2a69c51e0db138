/*
 * Keeps one checksummed copy of the latest in-place record write, so that a write cut short can be
 * done again. record() makes the file on first use and then overwrites the single entry at offset
 * 0, before the caller touches the table. read() opens the file afresh by path and decodes it, and
 * discard() removes it. The open handle file_ and the flag mayExist_ carry the state between these
 * calls, and errno values pass straight up to the caller.
 */
#include "xbase/record_journal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/dos_path.h"
#include "xbase/byte_order.h"
#include "xbase/name_compare.h"

namespace quillon {
namespace {

constexpr uint8_t kMagic[4] = {'J', 'N', 'L', 0x1A};

// CRC-32 (the reflected polynomial 0xEDB88320), by a table of bytes.
constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Eight shifts run one byte through the polynomial: 0x80 shifts down to 1 in seven steps, and
    // the eighth gives 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

uint32_t crc32(const uint8_t* data, size_t count) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void putU64(uint8_t* p, uint64_t v) {
  putU32(p, static_cast<uint32_t>(v));
  putU32(p + 4, static_cast<uint32_t>(v >> 32));
}

uint64_t getU64(const uint8_t* p) {
  // The cast must come before the shift, since shifting a 32-bit value by 32 is undefined.
  return getU32(p) | (static_cast<uint64_t>(getU32(p + 4)) << 32);
}

// Writes the entry into `out`, reusing its storage.
void encodeInto(std::string* out, uint64_t offset, const char* data, size_t count) {
  out->resize(kJournalHeaderBytes + count + kJournalTrailerBytes);
  auto* p = reinterpret_cast<uint8_t*>(out->data());
  std::memcpy(p, kMagic, 4);
  putU32(p + 4, static_cast<uint32_t>(count));
  putU64(p + 8, offset);
  if (count > 0) std::memcpy(p + kJournalHeaderBytes, data, count);
  // The checksum covers the header too, so a damaged length or offset is caught. A 12-byte image
  // puts it at byte 28 of 32.
  putU32(p + kJournalHeaderBytes + count, crc32(p, kJournalHeaderBytes + count));
}

}  // namespace

std::string journalPathFor(std::string_view tablePath) {
  std::string journal = replaceExtension(tablePath, extensionLike(tablePath, "JNL"));
  // For LOG.JNL the replaced name is the table itself, and journal writes would land on it.
  if (namesEqual(journal, tablePath)) {
    journal = std::string(tablePath) + "." + extensionLike(tablePath, "JNL");
  }
  return journal;
}

std::string encodeJournalEntry(uint64_t offset, std::string_view image) {
  std::string entry;
  encodeInto(&entry, offset, image.data(), image.size());
  return entry;
}

bool decodeJournalEntry(std::string_view bytes, uint64_t* offset, std::string* image) {
  if (bytes.size() < kJournalHeaderBytes + kJournalTrailerBytes) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  if (std::memcmp(p, kMagic, 4) != 0) return false;
  const uint64_t count = getU32(p + 4);
  // Subtracting from the size, already known to be at least 20, cannot wrap. 60 bytes leave room
  // for 40, so a length of 100 is refused.
  if (bytes.size() - kJournalHeaderBytes - kJournalTrailerBytes < count) return false;
  const size_t body = kJournalHeaderBytes + static_cast<size_t>(count);
  if (getU32(p + body) != crc32(p, body)) return false;
  *offset = getU64(p + 8);
  image->assign(bytes.data() + kJournalHeaderBytes, static_cast<size_t>(count));
  return true;
}

bool RecordJournal::isJournal(StorageFile& file) {
  uint8_t start[4];
  size_t got = 0;
  if (file.read(0, start, sizeof start, &got) != 0) return false;
  // An empty file counts, as a session may stop between creating it and writing, or record() may
  // have truncated it.
  return got == 0 || (got == sizeof start && std::memcmp(start, kMagic, 4) == 0);
}

int RecordJournal::open() {
  std::unique_ptr<StorageFile> file;
  int e = storage_->open(path_, StorageMode::kCreateNew, &file);
  if (e == EEXIST) {
    // One left behind by an earlier session gives its name up (a link under
    // that name is removed, never followed) and is made anew; another
    // program's file of that name is left alone.
    std::unique_ptr<StorageFile> old;
    if ((e = storage_->open(path_, StorageMode::kRead, &old)) != 0) return e;
    if (!isJournal(*old)) return EEXIST;
    old.reset();
    if ((e = storage_->remove(path_)) != 0) return e;
    e = storage_->open(path_, StorageMode::kCreateNew, &file);
  }
  if (e != 0) return e;
  // Set before locking, so that discard() still looks for the new file when the lock fails and
  // file_ stays null.
  mayExist_ = true;
  if (lock_ && (e = file->lockExclusive()) != 0) return e;
  file_ = std::move(file);
  return 0;
}

int RecordJournal::record(uint64_t offset, const char* data, size_t count) {
  if (!file_) {
    if (int e = open()) return e;
  }
  encodeInto(&entry_, offset, data, count);
  // A shorter entry leaves the tail of a longer one behind it, which decoding ignores by going by
  // the stored length.
  const int e = file_->write(0, entry_.data(), entry_.size());
  if (e != 0) file_->truncate(0);  // best effort; what is left is torn and ignored
  return e;
}

int RecordJournal::openExisting(std::unique_ptr<StorageFile>* file) {
  const int e = storage_->open(path_, StorageMode::kRead, file);
  if (e != ENOENT) return e;
  mayExist_ = false;
  return 0;
}

int RecordJournal::read(bool* found, uint64_t* offset, std::string* image) {
  *found = false;
  std::unique_ptr<StorageFile> file;
  int e = openExisting(&file);
  if (e != 0 || !file) return e;
  uint64_t size = 0;
  if ((e = file->size(&size)) != 0) return e;
  // Nothing beyond the longest entry a record can have matters.
  const uint64_t longest = kJournalHeaderBytes + UINT16_MAX + kJournalTrailerBytes;
  std::string bytes(static_cast<size_t>(std::min(size, longest)), '\0');
  size_t got = 0;
  if ((e = file->read(0, bytes.data(), bytes.size(), &got)) != 0) return e;
  bytes.resize(got);
  *found = decodeJournalEntry(bytes, offset, image);
  return 0;
}

int RecordJournal::discard() {
  if (!file_) {
    if (!mayExist_) return 0;
    std::unique_ptr<StorageFile> file;
    if (int e = openExisting(&file); e != 0 || !file) return e;
    if (!isJournal(*file)) {
      mayExist_ = false;  // not ours: nothing of ours to remove
      return 0;
    }
  }
  // The handle is let go only after removal succeeds, so a failed discard() keeps the journal open
  // and can be called again.
  int e = storage_->remove(path_);
  if (e != 0 && e != ENOENT) return e;
  file_.reset();
  mayExist_ = false;
  return 0;
}

}  // namespace quillon
