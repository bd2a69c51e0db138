/*
 * Keeps memo texts in 512-byte blocks of a StorageFile. A text goes from write() to append(),
 * which picks the first free block, then to writeBlocks(), which adds the end marks and padding.
 * read() and inspect() both step through the file chunk by chunk to the first 0x1A; the one
 * gathers the text, the other just counts it. File errors are turned into engine codes, with the
 * errno value left in lastErrno_.
 */
#include "xbase/memo_file.h"

#include <cstring>
#include <new>
#include <vector>

#include "xbase/byte_order.h"
#include "xbase/engine_result.h"

namespace quillon {

int MemoFile::initialize() {
  uint8_t header[4];
  putU32(header, 1);
  if ((lastErrno_ = file_->write(0, header, 4)) != 0) return kErrWrite;
  return kEngineOk;
}

// The text grows while it is read, so running out of memory is caught here and becomes a result
// code, with the partial text dropped.
int MemoFile::read(uint32_t block, std::string* text) {
  try {
    return readText(block, text);
  } catch (const std::bad_alloc&) {
    text->clear();
    return kErrMemory;
  }
}

int MemoFile::readText(uint32_t block, std::string* text) {
  text->clear();
  if (block == 0) return kEngineOk;
  uint64_t size = 0;
  if ((lastErrno_ = file_->size(&size)) != 0) return kErrRead;
  // Widened before multiplying: block 8388608 times 512 is 2^32, which would wrap to 0 in 32 bits
  // and read the header as a memo.
  uint64_t offset = static_cast<uint64_t>(block) * kMemoBlockSize;
  if (offset >= size) return kErrRead;
  char chunk[kMemoBlockSize];
  while (offset < size) {
    size_t got = 0;
    if ((lastErrno_ = file_->read(offset, chunk, sizeof chunk, &got)) != 0) return kErrRead;
    // Without this a read that gives nothing would leave the offset where it is and loop for ever.
    if (got == 0) break;
    const void* end = std::memchr(chunk, 0x1A, got);
    if (end != nullptr) {
      text->append(chunk, static_cast<const char*>(end) - chunk);
      return kEngineOk;
    }
    // Tested before appending, so that a damaged file without end marks cannot make the text grow
    // to the size of the file.
    if (text->size() + got > kMaxMemoLength) {
      text->clear();
      return kErrRead;
    }
    text->append(chunk, got);
    // Advances by what was read, not by the chunk size, so a short read loses no bytes.
    offset += got;
  }
  return kEngineOk;  // the file ended first: the text up to its end
}

int MemoFile::inspect(uint32_t block, MemoExtent* out) {
  *out = MemoExtent();
  uint64_t size = 0;
  if ((lastErrno_ = file_->size(&size)) != 0) return kErrRead;
  uint64_t offset = static_cast<uint64_t>(block) * kMemoBlockSize;
  if (block == 0 || offset >= size) return kErrRead;
  char chunk[kMemoBlockSize];
  // The length may pass the limit by part of a chunk before the loop stops; ended then stays
  // false.
  while (offset < size && out->length <= kMaxMemoLength) {
    size_t got = 0;
    if ((lastErrno_ = file_->read(offset, chunk, sizeof chunk, &got)) != 0) return kErrRead;
    if (got == 0) break;
    if (const void* end = std::memchr(chunk, 0x1A, got)) {
      out->length += static_cast<uint64_t>(static_cast<const char*>(end) - chunk);
      out->ended = out->length <= kMaxMemoLength;
      return kEngineOk;
    }
    out->length += got;
    offset += got;
  }
  return kEngineOk;
}

int MemoFile::blocks(uint64_t* count) {
  uint64_t size = 0;
  if ((lastErrno_ = file_->size(&size)) != 0) return kErrRead;
  *count = (size + kMemoBlockSize - 1) / kMemoBlockSize;
  return kEngineOk;
}

int MemoFile::writeBlocks(uint32_t block, std::string_view text) {
  // Room for the text and two end marks, rounded up: 510 bytes give 1023 / 512 = 1 block, 511
  // bytes give 1024 / 512 = 2.
  size_t blocks = (text.size() + 2 + kMemoBlockSize - 1) / kMemoBlockSize;
  std::vector<char> data(blocks * kMemoBlockSize, '\0');
  std::memcpy(data.data(), text.data(), text.size());
  data[text.size()] = 0x1A;
  data[text.size() + 1] = 0x1A;
  uint64_t offset = static_cast<uint64_t>(block) * kMemoBlockSize;
  if ((lastErrno_ = file_->write(offset, data.data(), data.size())) != 0) return kErrWrite;
  return kEngineOk;
}

int MemoFile::append(std::string_view text, uint32_t* block) {
  uint8_t header[4] = {};
  size_t got = 0;
  if ((lastErrno_ = file_->read(0, header, 4, &got)) != 0) return kErrRead;
  uint64_t size = 0;
  if ((lastErrno_ = file_->size(&size)) != 0) return kErrRead;
  // A header shorter than 4 bytes is taken as a new file, whose first free block is 1.
  uint64_t next = got == 4 ? getU32(header) : 1;
  // Rounded up, so a started block counts as used: a file of 1030 bytes ends at block 3.
  uint64_t end = (size + kMemoBlockSize - 1) / kMemoBlockSize;
  if (next < end) next = end;  // never write over blocks the file holds
  if (next == 0) next = 1;
  uint64_t blocks = (text.size() + 2 + kMemoBlockSize - 1) / kMemoBlockSize;
  // The next free block must still fit the header's 32 bits; this also keeps the casts below from
  // losing bits.
  if (next + blocks > UINT32_MAX) return kErrWrite;
  // The text first, then the header: a crash between them leaves blocks
  // that nothing refers to, never a header that points into a memo.
  if (int rc = writeBlocks(static_cast<uint32_t>(next), text)) return rc;
  putU32(header, static_cast<uint32_t>(next + blocks));
  if ((lastErrno_ = file_->write(0, header, 4)) != 0) return kErrWrite;
  *block = static_cast<uint32_t>(next);
  return kEngineOk;
}

int MemoFile::write(std::string_view text, uint32_t* block) {
  if (text.size() > kMaxMemoLength) return kErrWrite;
  if (text.empty()) {
    *block = 0;
    return kEngineOk;
  }
  return append(text, block);
}

int MemoFile::sync() {
  if ((lastErrno_ = file_->sync()) != 0) return kErrWrite;
  return kEngineOk;
}

// Passes over blanks on both sides of one run of digits: "        12" gives 12, "1 2" gives -1.
// The result is 64 bits wide so that -1 stays apart from every 32-bit block number.
int64_t memoBlockOf(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  if (i == bytes.size()) return 0;
  int64_t value = 0;
  for (; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == ' ') break;
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the value never grows far enough to overflow, however long the
    // input.
    if (value > UINT32_MAX) return -1;
  }
  for (; i < bytes.size(); ++i) {
    if (bytes[i] != ' ') return -1;
  }
  return value;
}

std::string memoFieldText(uint32_t block) {
  if (block == 0) return std::string(10, ' ');
  std::string digits = std::to_string(block);
  // The largest block number, 4294967295, has exactly 10 digits, so the padding is never negative.
  // 42 gives eight blanks and "42".
  return std::string(10 - digits.size(), ' ') + digits;
}

}  // namespace quillon
