#pragma once
// Changes to an index's B-tree: insert and remove one entry, build a whole
// tree from sorted entries, and check a tree.
//
// Keys live in leaves and branches alike, in (key, record number) order;
// every page but the root holds between half and max keys. Insert splits a
// full page around its middle key; remove takes a branch key's place with
// its predecessor and mends an underfull page by borrowing from a sibling
// or merging with one. Every change counts in the header's version word.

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
// Replaces the whole tree with `entries`, which must be in index order;
// pages are filled and laid out leaves first, the root last.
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
