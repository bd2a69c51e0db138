#pragma once
// A position in an index's key order (ascending, as the file stores keys),
// and the searches that set it.
//
// The position is the path from the root: for every page above the current
// one, the child taken; on the current page, the item. Moving stays on that
// path, so a walk through the whole index reads each page once. A cursor
// is valid only while the index is unchanged (stamp()); the owner
// repositions it after a change.
//
// Results: 0 positioned; kEof past the last key (also on an empty index);
// kBof before the first; negative engine codes for a damaged index (a
// descent deeper than kNtxMaxDepth is a loop in the page pointers).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/ntx_file.h"

namespace quillon {

class NtxCursor {
 public:
  explicit NtxCursor(NtxFile& file) : file_(&file) {}

  int first();
  int last();
  int next();
  int prev();
  // The first key whose first key.size() bytes are not less than `key`.
  int seek(std::string_view key);
  // The last key whose first key.size() bytes are not greater than `key`.
  int seekLast(std::string_view key);
  // The entry (key, recno) itself: 0 when found; kAfter when it is not in
  // the index (the cursor is then on the entry that would follow it, or at
  // kEof). Keys are kept in (key, record number) order, but equal keys from
  // other writers may stand in another order: with `searchRun` that run is
  // searched as well. REQUIRES: key.size() is the index's key length.
  int locate(std::string_view key, uint32_t recno, bool searchRun = true);

  // The record number of the entry `steps` entries on (back when negative),
  // when it stands on the current leaf; 0 otherwise. For reading ahead.
  uint32_t recnoAhead(int steps);

  bool positioned() const { return positioned_ && stamp_ == file_->stamp(); }
  std::string_view key() const { return {key_, keyLength_}; }
  uint32_t recno() const { return recno_; }

  struct Level {
    uint32_t page;
    int index;
  };
  // The path to the current entry: for each page above, the child taken;
  // for the last, the item.
  const std::vector<Level>& path() const { return path_; }

 private:
  // Descends from `page` along the first (or last) child to a leaf.
  int descend(uint32_t page, bool rightmost);
  int settleForward();
  int settleBackward();
  int take(const uint8_t* page, int index);
  // Descends by a comparison: at each page the first item for which
  // `after(item)` holds.
  template <typename After>
  int search(After after, bool settle = true);

  NtxFile* file_;
  std::vector<Level> path_;
  char key_[kNtxMaxKeyLength] = {};  // the current entry's key, keyLength_ bytes
  size_t keyLength_ = 0;
  uint32_t recno_ = 0;
  uint64_t stamp_ = 0;
  bool positioned_ = false;
};

// Byte order of keys (unsigned), over the shorter length.
int compareKeyPrefix(std::string_view key, std::string_view prefix);

}  // namespace quillon
