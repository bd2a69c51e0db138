#pragma once
// Changes to an index's B-tree: insert and remove one entry, build a whole
// tree from sorted entries, and check a tree.
//
// Keys live in leaves and branches alike, in (key, record number) order;
// every page but the root holds between half and max keys. Pages change in
// place through their item offsets. Insert goes down the tree, or straight
// to the leaf the last insert reached when the key falls in its range; a
// full page first hands keys to a sibling with room (so that keys arriving
// in order fill pages), and splits around its middle key when neither has
// any. Remove takes a branch key's place with its predecessor and mends an
// underfull page by borrowing from a sibling or merging with one. Every
// change counts in the header's version word.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/ntx_file.h"

namespace quillon {

struct NtxEntry {
  std::string key;  // exactly the key length
  uint32_t recno = 0;
};

// REQUIRES: key.size() == key length.
int ntxInsert(NtxFile& file, std::string_view key, uint32_t recno);
// Removes (key, recno); kAfter when the index does not hold it.
int ntxRemove(NtxFile& file, std::string_view key, uint32_t recno);
// Whether any entry has `key` other than the one of `exceptRecno`.
int ntxContainsOther(NtxFile& file, std::string_view key, uint32_t exceptRecno,
                     bool* found);
// Builds a whole tree from entries given in index order into an index just
// created or emptied (NtxFile::reset()): the pages are filled evenly, every
// one but the root at least half, and laid out leaves first, the root
// last, written straight to the file a level at a time, so that memory
// holds a few pages whatever the count. finish() sets the root; kErrIndex
// when more or fewer entries came than announced.
class NtxBuilder {
 public:
  NtxBuilder(NtxFile& file, uint64_t count);
  // REQUIRES: key.size() == key length; entries in index order.
  int add(std::string_view key, uint32_t recno);
  int finish();

 private:
  struct Level {
    uint64_t keys = 0;   // entries that reach this level
    uint64_t pages = 0;
    uint64_t base = 0;   // keys per page, and one more in the first `extra`
    uint64_t extra = 0;
    uint64_t first = 0;  // its first page, in pages from the file start
    uint64_t k = 0;      // the page being filled
    uint64_t g = 0;      // entries that reached it so far
    int filled = 0;
    int target = 0;
    uint8_t page[kNtxPageSize] = {};
    std::vector<uint8_t> out;  // finished pages from outFirst on, to write
    uint64_t outFirst = 0;
  };

  uint32_t pageOffset(const Level& level, uint64_t index) const;
  void startPage(Level& level);
  uint8_t* slot(Level& level, int i) const;
  // The page below level `level` left of its entry at `position`.
  uint32_t childOf(size_t level, uint64_t position) const;
  int closePage(size_t level);
  int push(size_t level, std::string_view key, uint32_t recno);

  NtxFile* file_;
  std::vector<Level> levels_;
};

// Replaces the whole tree with `entries`, which must be in index order.
int ntxBuild(NtxFile& file, const std::vector<NtxEntry>& entries);

struct NtxCheck {
  int64_t keys = 0;
  int levels = 0;
  int pages = 0;
  int minKeys = 0;  // over pages other than the root
  int maxKeys = 0;
  std::string problem;  // empty when the tree is sound
};
// Walks the whole tree: key order, equal depth of leaves, page fill. With
// `strictFill` pages below half count as a problem.
int ntxCheck(NtxFile& file, bool strictFill, NtxCheck* out);

}  // namespace quillon
