#include "xbase/ntx_tree.h"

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

int splitUpward(NtxFile& file, std::vector<Step>& path, NtxNode node) {
  const NtxHeader& h = file.header();
  int level = static_cast<int>(path.size()) - 1;
  uint32_t page = path[level].page;
  for (;;) {
    if (node.count <= h.maxKeys) return file.writeNode(page, node);
    int half = node.count / 2;
    Items all(node, h);
    NtxNode left, right;
    left.count = half;
    left.items.assign(node.items.begin(), node.items.begin() + (half + 1) * h.itemLength);
    Items l(left, h);
    l.setChild(half, all.child(half));
    l.setEntry(half, 0, std::string(h.keyLength, ' '));
    right.count = node.count - half - 1;
    right.items.assign(node.items.begin() + (half + 1) * h.itemLength, node.items.end());
    std::string medianKey(all.key(half));
    uint32_t medianRecno = all.recno(half);
    uint32_t rightPage = 0;
    if (int rc = file.allocate(&rightPage)) return rc;
    if (int rc = file.writeNode(page, left)) return rc;
    if (int rc = file.writeNode(rightPage, right)) return rc;
    if (level == 0) {
      uint32_t rootPage = 0;
      if (int rc = file.allocate(&rootPage)) return rc;
      NtxNode root;
      root.items.assign(h.itemLength, 0);
      Items r(root, h);
      r.setChild(0, rightPage);
      r.setEntry(0, 0, std::string(h.keyLength, ' '));
      r.insert(0, page, medianRecno, medianKey);
      if (int rc = file.writeNode(rootPage, root)) return rc;
      file.setRoot(rootPage);
      return kEngineOk;
    }
    --level;
    page = path[level].page;
    int j = path[level].index;
    if (int rc = file.readNode(page, &node)) return rc;
    Items parent(node, h);
    if (j > parent.count()) return kErrIndex;
    parent.insert(j, path[level + 1].page, medianRecno, medianKey);
    parent.setChild(j + 1, rightPage);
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
  const NtxHeader& h = file.header();
  NtxCursor cursor(file);
  if (int rc = cursor.descendForInsert(key, recno)) return rc;
  std::vector<Step> path = cursor.path();
  NtxNode node;
  if (int rc = file.readNode(path.back().page, &node)) return rc;
  Items(node, h).insert(path.back().index, 0, recno, key);
  file.countChange();
  return splitUpward(file, path, std::move(node));
}

int ntxRemove(NtxFile& file, std::string_view key, uint32_t recno) {
  const NtxHeader& h = file.header();
  NtxCursor cursor(file);
  int rc = cursor.locate(key, recno);
  if (rc != kEngineOk) return rc;
  std::vector<Step> path = cursor.path();
  NtxNode node;
  if (int e = file.readNode(path.back().page, &node)) return e;
  Items n(node, h);
  int i = path.back().index;
  file.countChange();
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
