#include "xbase/ntx_tree.h"

#include <algorithm>
#include <cstring>

#include "xbase/byte_order.h"
#include "xbase/engine_result.h"
#include "xbase/ntx_cursor.h"

namespace quillon {
namespace {

using Step = NtxCursor::Level;

// Node items, for a file's item length.
class Items {
 public:
  Items(NtxNode& node, const NtxHeader& h) : n_(node), len_(h.itemLength), keyLen_(h.keyLength) {}
  uint32_t child(int i) const { return getU32(n_.item(i, len_)); }
  void setChild(int i, uint32_t page) { putU32(n_.item(i, len_), page); }
  // Copies record number and key of `from` item `j` into item `i`.
  void setEntry(int i, const Items& from, int j) {
    std::memcpy(n_.item(i, len_) + 4, from.n_.item(j, len_) + 4, len_ - 4);
  }
  void setEntry(int i, uint32_t recno, std::string_view key) {
    putU32(n_.item(i, len_) + 4, recno);
    std::memcpy(n_.item(i, len_) + 8, key.data(), keyLen_);
  }
  uint32_t recno(int i) const { return getU32(n_.item(i, len_) + 4); }
  std::string_view key(int i) const {
    return {reinterpret_cast<const char*>(n_.item(i, len_)) + 8, static_cast<size_t>(keyLen_)};
  }
  void insert(int i, uint32_t child, uint32_t recno, std::string_view key) {
    auto pos = n_.items.begin() + static_cast<ptrdiff_t>(i) * len_;
    pos = n_.items.insert(pos, static_cast<size_t>(len_), 0);
    ++n_.count;
    setChild(i, child);
    setEntry(i, recno, key);
  }
  void erase(int i) {
    auto pos = n_.items.begin() + static_cast<ptrdiff_t>(i) * len_;
    n_.items.erase(pos, pos + len_);
    --n_.count;
  }
  // Appends all items of `other` (its keys and its rightmost child).
  void appendAll(const NtxNode& other) {
    n_.items.insert(n_.items.end(), other.items.begin(), other.items.end());
    n_.count += other.count;
  }
  int count() const { return n_.count; }

 private:
  NtxNode& n_;
  int len_;
  int keyLen_;
};

// The path from the root to a leaf: for each page above, the child taken;
// on the leaf, the slot. Kept on the stack.
struct Path {
  Step steps[kNtxMaxDepth];
  int depth = 0;
};

// The order of the entry (key, recno) against another: key, then record
// number.
int compareEntry(std::string_view key, uint32_t recno, const void* otherKey,
                 uint32_t otherRecno) {
  int c = compareKeyBytes(key.data(), otherKey, key.size());
  if (c != 0) return c;
  return recno < otherRecno ? -1 : recno > otherRecno ? 1 : 0;
}

// Whether the entry (key, recno) goes after the entry at `i`: it is not
// smaller.
bool after(const NtxPageView& view, int i, std::string_view key, uint32_t recno) {
  return compareEntry(key, recno, view.key(i).data(), view.recno(i)) >= 0;
}

// The slot of the leaf (or any page) where (key, recno) goes: after its
// equal entries.
int slotFor(const NtxPageView& view, std::string_view key, uint32_t recno) {
  int lo = 0, hi = view.count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (after(view, mid, key, recno)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// Descends to the leaf where (key, recno) belongs, after its equal entries,
// and keeps the way as the file's insert hint.
int descendForInsert(NtxFile& file, std::string_view key, uint32_t recno, Path* path) {
  const NtxHeader& h = file.header();
  NtxInsertHint& hint = file.insertHint();
  hint.shape = UINT64_MAX;
  hint.hasLower = hint.hasUpper = false;
  uint32_t page = file.root();
  for (;;) {
    if (path->depth >= kNtxMaxDepth) return kErrIndex;
    const uint8_t* p = nullptr;
    if (int rc = file.page(page, &p)) return rc;
    NtxPageView view(p, h);
    const int slot = slotFor(view, key, recno);
    path->steps[path->depth++] = {page, slot};
    if (view.leaf()) break;
    if (slot > 0) {
      hint.hasLower = true;
      hint.lowerRecno = view.recno(slot - 1);
      std::memcpy(hint.lowerKey, view.key(slot - 1).data(), h.keyLength);
    }
    if (slot < view.count()) {
      hint.hasUpper = true;
      hint.upperRecno = view.recno(slot);
      std::memcpy(hint.upperKey, view.key(slot).data(), h.keyLength);
    }
    page = view.child(slot);
  }
  hint.depth = path->depth;
  for (int i = 0; i < path->depth; ++i) hint.steps[i] = {path->steps[i].page, path->steps[i].index};
  hint.shape = file.shape();
  return kEngineOk;
}

// The way to the leaf from the hint, when (key, recno) falls in its range
// and the tree has kept its shape: only the leaf is searched.
bool descendByHint(NtxFile& file, std::string_view key, uint32_t recno, Path* path) {
  const NtxInsertHint& hint = file.insertHint();
  if (hint.shape != file.shape() || hint.depth < 1) return false;
  if (hint.hasLower && compareEntry(key, recno, hint.lowerKey, hint.lowerRecno) < 0) return false;
  if (hint.hasUpper && compareEntry(key, recno, hint.upperKey, hint.upperRecno) >= 0) return false;
  const uint32_t leaf = hint.steps[hint.depth - 1].page;
  const uint8_t* p = nullptr;
  if (file.page(leaf, &p) != kEngineOk) return false;
  NtxPageView view(p, file.header());
  if (!view.leaf()) return false;
  path->depth = hint.depth;
  for (int i = 0; i + 1 < hint.depth; ++i) path->steps[i] = {hint.steps[i].page, hint.steps[i].index};
  path->steps[hint.depth - 1] = {leaf, slotFor(view, key, recno)};
  return true;
}

// The full page at path level `level`, about to take the entry (recno,
// key) at `at` with `child` on its left (and `right` after it, from a split
// below), first hands keys through the parent to a sibling that has room,
// so that it need not split: its first keys to the left sibling or its last
// ones to the right, never the ones on either side of the new entry. Keys
// that arrive in order (appends in ascending key order, or runs of equal
// keys growing at their ends) then fill every page they pass, where splits
// alone would leave each split page half empty, and every page keeps at
// least half its keys. *done is false when no sibling has room.
int shiftAndInsert(NtxFile& file, const Path& path, int level, uint32_t child, uint32_t right,
                   uint32_t recno, std::string_view key, bool* done) {
  *done = false;
  const NtxHeader& h = file.header();
  const Step& s = path.steps[level];
  const Step& up = path.steps[level - 1];
  const int count = h.maxKeys;  // the page is full
  uint32_t siblings[2] = {0, 0};  // left, right
  uint32_t separatorRecno[2] = {0, 0};
  uint8_t separatorKey[2][kNtxMaxKeyLength];
  {
    const uint8_t* p = nullptr;
    if (int rc = file.page(up.page, &p)) return rc;
    NtxPageView parent(p, h);
    if (up.index > parent.count()) return kErrIndex;
    for (int side = 0; side < 2; ++side) {
      const int sep = side == 0 ? up.index - 1 : up.index;
      if (sep < 0 || sep >= parent.count()) continue;
      siblings[side] = parent.child(side == 0 ? up.index - 1 : up.index + 1);
      separatorRecno[side] = parent.recno(sep);
      std::memcpy(separatorKey[side], parent.key(sep).data(), h.keyLength);
    }
  }
  // Toward the side the insert is farther from first: ascending keys fill
  // pages to the left, descending ones to the right.
  const int first = 2 * s.index >= count ? 0 : 1;
  for (int side : {first, 1 - first}) {
    if (siblings[side] == 0) continue;
    int k = std::min<int>(h.halfKeys, side == 0 ? s.index : count - s.index);
    uint8_t sibling[kNtxPageSize];
    uint8_t page[kNtxPageSize];
    uint8_t* p = nullptr;
    if (int rc = file.editPage(siblings[side], &p)) return rc;
    k = std::min(k, h.maxKeys - NtxPageView(p, h).count());
    if (k < 1) continue;
    std::memcpy(sibling, p, kNtxPageSize);
    if (int rc = file.editPage(s.page, &p)) return rc;
    std::memcpy(page, p, kNtxPageSize);
    uint32_t upRecno = separatorRecno[side];
    uint8_t* upKey = separatorKey[side];
    int at = s.index;
    if (side == 0) {
      ntxShiftLeft(sibling, page, h, k, &upRecno, upKey);
      at -= k;
    } else {
      ntxShiftRight(page, sibling, h, k, &upRecno, upKey);
    }
    ntxPageInsert(page, h, at, child, recno, key);
    if (right != 0) ntxPageSetChild(page, at + 1, right);
    if (int rc = file.writePage(siblings[side], sibling)) return rc;
    if (int rc = file.writePage(s.page, page)) return rc;
    if (int rc = file.editPage(up.page, &p)) return rc;
    ntxPageSetEntry(p, h, side == 0 ? up.index - 1 : up.index, upRecno,
                    {reinterpret_cast<const char*>(upKey), h.keyLength});
    *done = true;
    return kEngineOk;
  }
  return kEngineOk;
}

// Puts the entry (recno, key) with `child` on its left in at path level
// `level`, and `right` as the child after it when a page below split;
// splits full pages upwards.
int insertUpward(NtxFile& file, Path& path, int level, uint32_t child, uint32_t right,
                 uint32_t recno, std::string key) {
  const NtxHeader& h = file.header();
  for (;;) {
    const Step& s = path.steps[level];
    uint8_t* p = nullptr;
    if (int rc = file.editPage(s.page, &p)) return rc;
    const int count = NtxPageView(p, h).count();
    if (count < s.index) return kErrIndex;
    if (count < h.maxKeys) {
      ntxPageInsert(p, h, s.index, child, recno, key);
      if (right != 0) ntxPageSetChild(p, s.index + 1, right);
      return kEngineOk;
    }
    if (level > 0) {
      bool done = false;
      if (int rc = shiftAndInsert(file, path, level, child, right, recno, key, &done)) return rc;
      if (done) return kEngineOk;
      if (int rc = file.editPage(s.page, &p)) return rc;
    }
    NtxNode node;
    decodeNtxNode(p, h, &node);
    Items all(node, h);
    all.insert(s.index, child, recno, key);
    if (right != 0) all.setChild(s.index + 1, right);
    int half = node.count / 2;
    NtxNode left, rightNode;
    left.count = half;
    left.items.assign(node.items.begin(), node.items.begin() + (half + 1) * h.itemLength);
    Items l(left, h);
    l.setChild(half, all.child(half));
    l.setEntry(half, 0, std::string(h.keyLength, ' '));
    rightNode.count = node.count - half - 1;
    rightNode.items.assign(node.items.begin() + (half + 1) * h.itemLength, node.items.end());
    std::string medianKey(all.key(half));
    uint32_t medianRecno = all.recno(half);
    uint32_t rightPage = 0;
    if (int rc = file.allocate(&rightPage)) return rc;
    if (int rc = file.writeNode(s.page, left)) return rc;
    if (int rc = file.writeNode(rightPage, rightNode)) return rc;
    if (level == 0) {
      uint32_t rootPage = 0;
      if (int rc = file.allocate(&rootPage)) return rc;
      NtxNode root;
      root.items.assign(h.itemLength, 0);
      Items r(root, h);
      r.setChild(0, rightPage);
      r.setEntry(0, 0, std::string(h.keyLength, ' '));
      r.insert(0, s.page, medianRecno, medianKey);
      if (int rc = file.writeNode(rootPage, root)) return rc;
      file.setRoot(rootPage);
      return kEngineOk;
    }
    child = s.page;
    right = rightPage;
    recno = medianRecno;
    key = std::move(medianKey);
    --level;
  }
}

// Mends the page at path[level] after it lost a key; `node` is its content.
int rebalance(NtxFile& file, const std::vector<Step>& path, int level, NtxNode node) {
  const NtxHeader& h = file.header();
  int half = h.halfKeys;
  uint32_t page = path[level].page;
  for (;;) {
    Items n(node, h);
    if (level == 0) {
      if (node.count == 0 && n.child(0) != 0) {
        file.setRoot(n.child(0));
        file.release(page);
        return kEngineOk;
      }
      return file.writeNode(page, node);
    }
    if (node.count >= half) return file.writeNode(page, node);
    uint32_t parentPage = path[level - 1].page;
    int j = path[level - 1].index;
    NtxNode parentNode;
    if (int rc = file.readNode(parentPage, &parentNode)) return rc;
    Items parent(parentNode, h);
    if (j > parent.count()) return kErrIndex;
    NtxNode left, right;
    if (j > 0) {
      uint32_t leftPage = parent.child(j - 1);
      if (int rc = file.readNode(leftPage, &left)) return rc;
      Items l(left, h);
      if (left.count > half) {  // borrow the left sibling's last key
        n.insert(0, l.child(left.count), parent.recno(j - 1), parent.key(j - 1));
        parent.setEntry(j - 1, l, left.count - 1);
        uint32_t moved = l.child(left.count - 1);
        l.erase(left.count - 1);
        l.setChild(left.count, moved);
        if (int rc = file.writeNode(leftPage, left)) return rc;
        if (int rc = file.writeNode(parentPage, parentNode)) return rc;
        return file.writeNode(page, node);
      }
    }
    if (j < parent.count()) {
      uint32_t rightPage = parent.child(j + 1);
      if (int rc = file.readNode(rightPage, &right)) return rc;
      Items r(right, h);
      if (right.count > half) {  // borrow the right sibling's first key
        n.insert(node.count, n.child(node.count), parent.recno(j), parent.key(j));
        n.setChild(node.count, r.child(0));
        parent.setEntry(j, r, 0);
        r.erase(0);
        if (int rc = file.writeNode(rightPage, right)) return rc;
        if (int rc = file.writeNode(parentPage, parentNode)) return rc;
        return file.writeNode(page, node);
      }
    }
    if (j > 0) {  // merge into the left sibling
      uint32_t leftPage = parent.child(j - 1);
      Items l(left, h);
      l.setEntry(left.count, parent.recno(j - 1), parent.key(j - 1));
      left.count += 1;
      left.items.resize(static_cast<size_t>(left.count) * h.itemLength);
      l.appendAll(node);
      parent.erase(j - 1);
      parent.setChild(j - 1, leftPage);
      if (int rc = file.writeNode(leftPage, left)) return rc;
      file.release(page);
    } else if (j < parent.count()) {  // merge the right sibling into this page
      uint32_t rightPage = parent.child(j + 1);
      n.setEntry(node.count, parent.recno(j), parent.key(j));
      node.count += 1;
      node.items.resize(static_cast<size_t>(node.count) * h.itemLength);
      n.appendAll(right);
      parent.erase(j);
      parent.setChild(j, page);
      if (int rc = file.writeNode(page, node)) return rc;
      file.release(rightPage);
    } else {
      return file.writeNode(page, node);  // no sibling: a damaged tree, leave it
    }
    node = std::move(parentNode);
    page = parentPage;
    --level;
  }
}

}  // namespace

int ntxInsert(NtxFile& file, std::string_view key, uint32_t recno) {
  Path path;
  if (!descendByHint(file, key, recno, &path)) {
    if (int rc = descendForInsert(file, key, recno, &path)) return rc;
  }
  file.countChange();
  return insertUpward(file, path, path.depth - 1, 0, 0, recno, std::string(key));
}

int ntxRemove(NtxFile& file, std::string_view key, uint32_t recno) {
  const NtxHeader& h = file.header();
  NtxCursor cursor(file);
  int rc = cursor.locate(key, recno);
  if (rc != kEngineOk) return rc;
  std::vector<Step> path = cursor.path();
  int i = path.back().index;
  file.countChange();
  {
    uint8_t* p = nullptr;
    if (int e = file.editPage(path.back().page, &p)) return e;
    NtxPageView view(p, h);
    if (view.leaf() && (path.size() == 1 || view.count() > h.halfKeys)) {
      // A leaf that stays at least half full: the entry goes in place.
      ntxPageRemove(p, h, i);
      return kEngineOk;
    }
  }
  NtxNode node;
  if (int e = file.readNode(path.back().page, &node)) return e;
  Items n(node, h);
  if (n.child(0) == 0) {
    n.erase(i);
    return rebalance(file, path, static_cast<int>(path.size()) - 1, std::move(node));
  }
  // A branch key: its predecessor, the last key of the rightmost leaf of
  // child i, takes its place.
  uint32_t page = n.child(i);
  for (;;) {
    if (path.size() >= static_cast<size_t>(kNtxMaxDepth)) return kErrIndex;
    const uint8_t* p = nullptr;
    if (int e = file.page(page, &p)) return e;
    NtxPageView view(p, h);
    if (view.leaf()) {
      path.push_back({page, view.count() - 1});
      break;
    }
    path.push_back({page, view.count()});
    page = view.child(view.count());
  }
  NtxNode leaf;
  if (int e = file.readNode(path.back().page, &leaf)) return e;
  Items l(leaf, h);
  if (leaf.count == 0) return kErrIndex;
  n.setEntry(i, l, leaf.count - 1);
  if (int e = file.writeNode(cursor.path().back().page, node)) return e;
  l.erase(leaf.count - 1);
  return rebalance(file, path, static_cast<int>(path.size()) - 1, std::move(leaf));
}

int ntxContainsOther(NtxFile& file, std::string_view key, uint32_t exceptRecno, bool* found) {
  *found = false;
  NtxCursor cursor(file);
  int rc = cursor.seek(key);
  while (rc == kEngineOk && cursor.key() == key) {
    if (cursor.recno() != exceptRecno) {
      *found = true;
      return kEngineOk;
    }
    rc = cursor.next();
  }
  return rc < 0 ? rc : kEngineOk;
}

}  // namespace quillon
