#pragma once
// A file with a bounded read cache of its bytes in fixed-size blocks, so
// that a table's records read in any order (a walk through a tag) cost a
// copy, not a read of the file each.
//
// Writes go straight to the file, in the pieces and the order the caller
// gives (the crash-safety order stays the caller's); the cached blocks a
// successful write covers then take its bytes, and a failed write drops
// them, since the file may hold any prefix of it. The cache is exact while
// the file changes only through this object, which the exclusive open of a
// table provides. Without that lock another program's writes may go
// unseen, as they may in the index page caches.
//
// Memory: at most `budget` bytes of blocks (at least one block), each
// allocated when first read. The cache is set-associative: block n goes to
// one of the ways of set n mod sets, so a lookup compares a few numbers and
// a file that fits the budget fits whole (consecutive blocks fill the sets
// evenly). It starts with room for kFirstBlocks and grows, up to the
// budget, only when blocks it let go are asked for again (a quarter of its
// blocks so, and it doubles): a walk that meets each block once, in file
// order or close to it, passes through a small cache and leaves the memory
// alone, while walks that come back to blocks (a second walk, an order
// unrelated to the file's) soon hold the whole file. In a full set a way
// chosen at random makes room: a walk that sweeps a larger file again and
// again (a tag whose keys interleave a few runs through the records) still
// finds most blocks, where least-recently-used would miss every one. A miss
// on the block after the previous miss reads several blocks at once, for
// walks in file order. Reads longer than that read-ahead bypass the cache.
//
// Results as storage.h: 0 or the errno value of the file's failure.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "xbase/cache_growth.h"
#include "xbase/storage.h"

namespace quillon {

class CachedFile final : public StorageFile {
 public:
  static constexpr size_t kBlockBytes = 4096;
  // A hundred thousand records of the widest layout the program keeps (the
  // card table: 24 MB), whole; reached only by walks that come back to
  // blocks, such as a tag order unrelated to the file's.
  static constexpr size_t kDefaultBudget = size_t{32} << 20;
  // Blocks read at once by a walk in file order.
  static constexpr size_t kReadAheadBlocks = 16;
  // Room at the start, before any block came back: 256 KiB.
  static constexpr size_t kFirstBlocks = 64;
  // Below this the blocks stay in the processor's second-level cache.
  static constexpr size_t kPrefetchAbove = size_t{1} << 20;

  // REQUIRES: blockBytes >= 1.
  explicit CachedFile(std::unique_ptr<StorageFile> file, size_t budget = kDefaultBudget,
                      size_t blockBytes = kBlockBytes);

  int read(uint64_t offset, void* buffer, size_t count, size_t* got) override {
    // Most reads of a walk fall in the block the previous one came from.
    if (lastSlot_ < number_.size() && number_[lastSlot_] == offset / blockBytes_) {
      const size_t at = static_cast<size_t>(offset % blockBytes_);
      if (at + count <= valid_[lastSlot_]) {
        __builtin_memcpy(buffer, bytes_[lastSlot_].get() + at, count);
        *got = count;
        return 0;
      }
    }
    return readSlow(offset, buffer, count, got);
  }
  int write(uint64_t offset, const void* data, size_t count) override;
  int size(uint64_t* bytes) override { return file_->size(bytes); }
  int truncate(uint64_t bytes) override;
  int sync() override { return file_->sync(); }
  int lockExclusive() override { return file_->lockExclusive(); }
  const std::string& path() const override { return file_->path(); }

  // Asks the processor to fetch the bytes [offset, offset + count) if they
  // are cached, so that a read soon after finds them at hand. Reads nothing.
  void prefetch(uint64_t offset, size_t count) const;
  // Whether prefetch() is worth its cost: the blocks held are more than the
  // processor's own caches keep close.
  bool worthPrefetching() const { return allocated_ * blockBytes_ > kPrefetchAbove; }

  // Bytes of blocks allocated; never more than the budget allows.
  size_t cachedBytes() const { return allocated_ * blockBytes_; }

 private:
  static constexpr uint64_t kNoBlock = UINT64_MAX;
  static constexpr size_t kWays = 8;

  int readSlow(uint64_t offset, void* buffer, size_t count, size_t* got);
  // The slot holding block `number`, or -1: lookup() searches its set,
  // find() first tries the slot found last and remembers the one found.
  ptrdiff_t lookup(uint64_t number) const;
  ptrdiff_t find(uint64_t number);
  // Reads block `number` (and the read-ahead after it) from the file.
  int fill(uint64_t number, size_t* slot);
  // A slot of block `number`'s set for it, which is not cached: an empty
  // way, else one chosen at random.
  size_t claim(uint64_t number);
  void drop(size_t slot) {
    number_[slot] = kNoBlock;
    valid_[slot] = 0;
  }
  // The slot arrays made, and the sets spread for block `number`.
  void makeRoomFor(uint64_t number);
  // More sets, enough for block `number` where the limit allows; the
  // blocks held move to their new sets.
  void spread(uint64_t number);
  // A miss on block `number`: the cache's limit grows when blocks return.
  void noteMiss(uint64_t number);

  std::unique_ptr<StorageFile> file_;
  size_t blockBytes_;
  size_t ways_;
  size_t sets_ = 1;
  CacheGrowth growth_;        // sets allowed now; grows up to the budget
  uint64_t highest_ = 0;      // the highest block missed
  // Per slot (set * ways_ + way), made at the first read: the block held
  // (kNoBlock when empty), the bytes read from the file (fewer at its end)
  // and its buffer.
  std::vector<uint64_t> number_;
  std::vector<size_t> valid_;
  std::vector<std::unique_ptr<char[]>> bytes_;
  size_t allocated_ = 0;       // buffers made
  size_t lastSlot_ = 0;        // where the last lookup found its block
  uint64_t lastFilled_ = kNoBlock;
  // The blocks of a read-ahead being stored, which make no room for each other.
  uint64_t filling_ = kNoBlock;
  uint64_t fillingEnd_ = 0;
  uint64_t random_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace quillon
