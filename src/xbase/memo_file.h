#pragma once
// The dBASE III memo file (.DBT): 512-byte blocks. Block 0 holds only the
// next free block number (u32 at offset 0); a new memo file is those 4
// bytes. A memo starts at a block boundary and runs to its first 0x1A.
//
// We end a memo with 0x1A 0x1A and give it ceil((length + 2) / 512) blocks,
// zero-padded, so that a memo whose length is a multiple of 512 keeps its
// end mark (readers that stop at one 0x1A read it the same). A changed memo
// is always written to new blocks at the end, never over its old text: the
// record that points to it changes in one write, so a crash leaves the old
// record with its old memo or the new one with the new. Nothing is freed
// (the format has no free list); the old blocks stay unused.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/storage.h"

namespace quillon {

inline constexpr int kMemoBlockSize = 512;
// Longest memo text read; a longer run without an end mark is damage.
inline constexpr size_t kMaxMemoLength = 16 * 1024 * 1024;

// Where a memo's text ends, found without keeping the text.
struct MemoExtent {
  uint64_t length = 0;  // bytes of text before the end mark (or the file's end)
  bool ended = false;   // the end mark was found within kMaxMemoLength
};

class MemoFile {
 public:
  explicit MemoFile(std::unique_ptr<StorageFile> file) : file_(std::move(file)) {}

  // Writes the header of a new, empty memo file.
  int initialize();

  // The memo at `block` (0: none, ""). kErrRead when the block lies outside
  // the file or the text has no end within kMaxMemoLength; kErrMemory.
  int read(uint32_t block, std::string* text);
  // Stores `text` in new blocks and sets *block to where it is (0 for an
  // empty text, which is not stored). Engine codes.
  int write(std::string_view text, uint32_t* block);
  // Follows the memo at `block` (not 0) to its end mark without keeping its
  // text: kErrRead when the block lies outside the file or a read fails;
  // out->ended is false when the file or kMaxMemoLength ends first.
  int inspect(uint32_t block, MemoExtent* out);
  // The file's length in whole and started blocks. Engine code.
  int blocks(uint64_t* count);

  int sync();
  StorageFile& file() { return *file_; }
  // The errno value of the last failed file operation.
  int lastErrno() const { return lastErrno_; }

 private:
  int readText(uint32_t block, std::string* text);
  int append(std::string_view text, uint32_t* block);
  int writeBlocks(uint32_t block, std::string_view text);

  std::unique_ptr<StorageFile> file_;
  int lastErrno_ = 0;
};

// The block number in a memo field's 10 bytes: blanks or 0 give 0; anything
// else that is not a right-aligned number gives -1.
int64_t memoBlockOf(std::string_view fieldBytes);
// The 10 bytes for a block number (blanks for 0).
std::string memoFieldText(uint32_t block);

}  // namespace quillon
