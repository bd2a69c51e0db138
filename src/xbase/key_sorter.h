#pragma once
// The keys of an index being rebuilt, gathered in any order and given back
// in index order, in bounded memory.
//
// Each entry is held in a fixed width: the key bytes, then the record number
// big-endian, so that the byte order of whole entries is the index order
// (key, then record number). Up to `budget` bytes of entries are held in
// one buffer; past it they are sorted and written as a run to a scratch
// file made beside the index with Storage::createBeside() and removed as
// soon as it is made, so that nothing is left behind; at the end the runs
// are merged. Memory: the budget while gathering, and the budget spread
// over the runs' read buffers while merging.
//
// Usage:
//   KeySorter sorter(storage, indexPath, keyLength);
//   for each record: sorter.add(key, recno);
//   sorter.finish();
//   while (sorter.next(&key, &recno) == 0) ...;
//
// Results: engine codes; kErrWrite or kErrRead for a scratch file that
// cannot be written or read back, kErrMemory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/storage.h"

namespace quillon {

class KeySorter {
 public:
  // Enough for the largest tag of a hundred thousand records in one run.
  static constexpr size_t kDefaultBudget = size_t{4} << 20;

  // `besidePath`: the index file the scratch files go beside.
  // REQUIRES: 1 <= keyLength.
  KeySorter(Storage& storage, std::string besidePath, int keyLength,
            size_t budget = kDefaultBudget);
  ~KeySorter();
  KeySorter(const KeySorter&) = delete;
  KeySorter& operator=(const KeySorter&) = delete;

  // Makes room for `entries` at once (as far as the budget goes), where the
  // caller knows how many will come: the buffer then never grows by copying.
  int expect(uint64_t entries);
  // REQUIRES: key.size() == keyLength; before finish().
  int add(std::string_view key, uint32_t recno);
  uint64_t count() const { return count_; }
  // Runs spilled to scratch files so far.
  size_t runs() const { return runs_.size(); }

  // Ends the gathering; next() then gives the entries from the first.
  int finish();
  // 0 with the next entry (the key valid until the next call); kEof after
  // the last.
  int next(std::string_view* key, uint32_t* recno);
  // Starts next() again from the first entry.
  int rewind();

 private:
  struct Run;

  int spill();
  int fill(Run& run);
  const uint8_t* head(size_t run) const;

  Storage* storage_;
  std::string besidePath_;
  size_t keyLength_;
  size_t width_;      // key length + 4
  size_t capacity_;   // entries the buffer holds
  std::vector<uint8_t> buffer_;
  size_t held_ = 0;   // entries in the buffer
  uint64_t count_ = 0;
  bool finished_ = false;
  size_t cursor_ = 0;  // next entry of the buffer, when nothing was spilled
  std::vector<std::unique_ptr<Run>> runs_;
  std::vector<size_t> heap_;  // runs with entries left, smallest head first
  std::vector<uint8_t> current_;  // the entry next() gave while merging
};

// Sorts `count` entries of `width` bytes in place into the byte order of
// whole entries (unsigned). Exposed for its tests.
void sortFixedWidth(uint8_t* entries, size_t count, size_t width);

}  // namespace quillon
