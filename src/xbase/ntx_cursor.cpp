/*
 * Walks a B-tree index in key order and keeps the way down from the root as a stack of page and
 * slot numbers. Searches and end moves first descend to a leaf, then a settle step climbs until a
 * level has a key to stand on, and take() copies that entry out. In a branch, child i holds the
 * keys before key i, so climbing forward lands on the parent's current index and climbing backward
 * on the one before it. The file's stamp is copied with each entry, and a later change there makes
 * the position void.
 */
#include "xbase/ntx_cursor.h"

#include <cstring>

#include "xbase/engine_result.h"

namespace quillon {

int compareKeyPrefix(std::string_view key, std::string_view prefix) {
  size_t n = std::min(key.size(), prefix.size());
  return compareKeyBytes(key.data(), prefix.data(), n);
}

// Copies the entry because the page pointer lasts only until the next call on the file.
int NtxCursor::take(const uint8_t* page, int index) {
  NtxPageView view(page, file_->header());
  const std::string_view key = view.key(index);
  const size_t n = key.size();
  if (n >= 8 && n <= 16) {
    // Two overlapping words: the usual keys, without a call.
    uint64_t head, tail;
    // With 10 bytes, the words cover bytes 0-7 and 2-9; from 8 to 16 bytes they leave no gap.
    std::memcpy(&head, key.data(), 8);
    std::memcpy(&tail, key.data() + n - 8, 8);
    std::memcpy(key_, &head, 8);
    std::memcpy(key_ + n - 8, &tail, 8);
  } else {
    std::memcpy(key_, key.data(), n);
  }
  keyLength_ = n;
  recno_ = view.recno(index);
  stamp_ = file_->stamp();
  positioned_ = true;
  return kEngineOk;
}

int NtxCursor::descend(uint32_t page, bool rightmost) {
  for (;;) {
    if (path_.size() >= static_cast<size_t>(kNtxMaxDepth)) return kErrIndex;
    const uint8_t* p = nullptr;
    if (int rc = file_->page(page, &p)) return rc;
    NtxPageView view(p, file_->header());
    int count = view.count();
    if (view.leaf()) {
      // An empty leaf gives index -1 or 0, neither of them a key, so a settle step must follow.
      path_.push_back({page, rightmost ? count - 1 : 0});
      return kEngineOk;
    }
    // A branch with count keys has count + 1 children, so the rightmost child is number count, one
    // past the last key.
    int child = rightmost ? count : 0;
    path_.push_back({page, child});
    page = view.child(child);
  }
}

int NtxCursor::settleForward() {
  while (!path_.empty()) {
    Level& top = path_.back();
    const uint8_t* p = nullptr;
    if (int rc = file_->page(top.page, &p)) return rc;
    NtxPageView view(p, file_->header());
    if (top.index < view.count()) return take(p, top.index);
    path_.pop_back();  // the parent's child index is now the next key's
  }
  positioned_ = false;
  return kEof;
}

int NtxCursor::settleBackward() {
  while (!path_.empty()) {
    Level& top = path_.back();
    const uint8_t* p = nullptr;
    if (int rc = file_->page(top.page, &p)) return rc;
    NtxPageView view(p, file_->header());
    if (top.index >= 0 && top.index < view.count()) return take(p, top.index);
    path_.pop_back();
    if (!path_.empty()) --path_.back().index;  // child i is preceded by key i-1
  }
  positioned_ = false;
  return kBof;
}

int NtxCursor::first() {
  path_.clear();
  // Cleared first, so that a failed descent leaves no position.
  positioned_ = false;
  if (int rc = descend(file_->root(), false)) return rc;
  return settleForward();
}

int NtxCursor::last() {
  path_.clear();
  positioned_ = false;
  if (int rc = descend(file_->root(), true)) return rc;
  int rc = settleBackward();
  return rc == kBof ? kEof : rc;  // an empty index
}

int NtxCursor::next() {
  if (!positioned()) return kEof;
  Level& top = path_.back();
  const uint8_t* p = nullptr;
  if (int rc = file_->page(top.page, &p)) return rc;
  NtxPageView view(p, file_->header());
  positioned_ = false;
  if (view.leaf()) {
    // Mostly the next key is on the same leaf.
    if (++top.index < view.count()) return take(p, top.index);
    return settleForward();
  }
  ++top.index;
  // The key after branch key i is the leftmost one under child i + 1. The child number is read
  // before descend() grows path_, which may move the level that top refers to.
  if (int rc = descend(view.child(top.index), false)) return rc;
  return settleForward();
}

int NtxCursor::prev() {
  if (!positioned()) return kBof;
  Level& top = path_.back();
  const uint8_t* p = nullptr;
  if (int rc = file_->page(top.page, &p)) return rc;
  NtxPageView view(p, file_->header());
  positioned_ = false;
  if (view.leaf()) {
    --top.index;
    return settleBackward();
  }
  // Key i is preceded by the rightmost key under child i, so the branch index stays as it is;
  // settleBackward() lowers it if that subtree has no key.
  if (int rc = descend(view.child(top.index), true)) return rc;
  return settleBackward();
}

uint32_t NtxCursor::recnoAhead(int steps) {
  if (!positioned()) return 0;
  const Level& top = path_.back();
  const uint8_t* p = nullptr;
  if (file_->page(top.page, &p) != kEngineOk) return 0;
  NtxPageView view(p, file_->header());
  int i = top.index + steps;
  if (!view.leaf() || i < 0 || i >= view.count()) return 0;
  return view.recno(i);
}

template <typename After>
int NtxCursor::search(After after, bool settle) {
  path_.clear();
  positioned_ = false;
  uint32_t page = file_->root();
  for (;;) {
    if (path_.size() >= static_cast<size_t>(kNtxMaxDepth)) return kErrIndex;
    const uint8_t* p = nullptr;
    if (int rc = file_->page(page, &p)) return rc;
    NtxPageView view(p, file_->header());
    // Binary search for the first item that passes, or count if none does. With branch keys 10,
    // 20, 30, a seek for 15 gives 1 and goes down child 1; if that leaf ends at 14,
    // settleForward() climbs back and takes 20.
    int lo = 0, hi = view.count();
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (after(view, mid)) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    path_.push_back({page, lo});
    if (view.leaf()) break;
    page = view.child(lo);
  }
  return settle ? settleForward() : kEngineOk;
}

int NtxCursor::seek(std::string_view key) {
  return search([&](const NtxPageView& v, int i) { return compareKeyPrefix(v.key(i), key) >= 0; });
}

int NtxCursor::seekLast(std::string_view key) {
  int rc = search([&](const NtxPageView& v, int i) { return compareKeyPrefix(v.key(i), key) > 0; });
  // No key is greater, so the last one is the answer; last() still gives kEof on an empty index.
  if (rc == kEof) return last();
  if (rc != kEngineOk) return rc;
  return prev();
}

int NtxCursor::locate(std::string_view key, uint32_t recno, bool searchRun) {
  int rc = search([&](const NtxPageView& v, int i) {
    int c = compareKeyBytes(v.key(i).data(), key.data(), key.size());
    return c > 0 || (c == 0 && v.recno(i) >= recno);
  });
  // Only errors leave here: kEof goes on, since the run of equal keys may still hold the record.
  if (rc < 0) return rc;
  if (rc == kEngineOk && this->key() == key && recno_ == recno) return kEngineOk;
  if (!searchRun) return kAfter;
  // Not where (key, recno) order puts it: equal keys that another writer
  // stored in its own order are searched from the start of their run.
  std::vector<Level> keepPath = path_;
  // A copy, as seek() and next() below overwrite key_.
  std::string keepKey(this->key());
  uint32_t keepRecno = recno_;
  bool keepPositioned = positioned_;
  int walk = seek(key);
  while (walk == kEngineOk && this->key() == key) {
    if (recno_ == recno) return kEngineOk;
    walk = next();
  }
  // An error keeps its code; the end of the run or of the index means not found, and the first
  // search's position is put back.
  if (walk < 0) return walk;
  path_ = std::move(keepPath);
  std::memcpy(key_, keepKey.data(), keepKey.size());
  keyLength_ = keepKey.size();
  recno_ = keepRecno;
  positioned_ = keepPositioned;
  stamp_ = file_->stamp();
  return kAfter;
}

}  // namespace quillon
