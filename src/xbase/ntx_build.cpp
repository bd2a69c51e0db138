#include <cstring>
#include <unordered_set>

#include "xbase/byte_order.h"
#include "xbase/engine_result.h"
#include "xbase/ntx_tree.h"

namespace quillon {
namespace {

// One level of a bulk build: keys[i] with children[i] on its left and
// children[keys.size()] at the right end (no children for leaves).
struct Level {
  std::vector<const NtxEntry*> keys;
  std::vector<uint32_t> children;
};

int writePage(NtxFile& file, const Level& level, size_t from, size_t n, uint32_t page) {
  const NtxHeader& h = file.header();
  NtxNode node;
  node.count = static_cast<int>(n);
  node.items.assign((n + 1) * h.itemLength, 0);
  for (size_t i = 0; i <= n; ++i) {
    uint8_t* item = node.item(static_cast<int>(i), h.itemLength);
    if (!level.children.empty()) putU32(item, level.children[from + i]);
    if (i < n) {
      putU32(item + 4, level.keys[from + i]->recno);
      std::memcpy(item + 8, level.keys[from + i]->key.data(), h.keyLength);
    }
  }
  return file.writeNode(page, node);
}

}  // namespace

int ntxBuild(NtxFile& file, const std::vector<NtxEntry>& entries) {
  if (int rc = file.reset()) return rc;
  file.countChange();
  if (entries.empty()) return kEngineOk;
  const NtxHeader& h = file.header();
  const size_t max = h.maxKeys;
  Level level;
  level.keys.reserve(entries.size());
  for (const NtxEntry& e : entries) level.keys.push_back(&e);
  bool firstPage = true;  // the first page written takes the place of the empty root
  for (;;) {
    size_t n = level.keys.size();
    auto place = [&](uint32_t* page) -> int {
      if (firstPage) {
        firstPage = false;
        *page = kNtxPageSize;
        return kEngineOk;
      }
      return file.allocate(page);
    };
    if (n <= max) {
      uint32_t page = 0;
      if (int rc = place(&page)) return rc;
      if (int rc = writePage(file, level, 0, n, page)) return rc;
      file.setRoot(page);
      return kEngineOk;
    }
    // p pages hold p * max keys and p - 1 separators between them; spread
    // the keys evenly, so every page has at least half.
    size_t pages = (n + 1 + max) / (max + 1);
    size_t inPages = n - (pages - 1);
    size_t base = inPages / pages, extra = inPages % pages;
    Level up;
    size_t from = 0;
    for (size_t k = 0; k < pages; ++k) {
      size_t count = base + (k < extra ? 1 : 0);
      uint32_t page = 0;
      if (int rc = place(&page)) return rc;
      if (int rc = writePage(file, level, from, count, page)) return rc;
      up.children.push_back(page);
      if (k + 1 < pages) up.keys.push_back(level.keys[from + count]);
      from += count + 1;
    }
    level = std::move(up);
  }
}

namespace {

struct Walker {
  NtxFile& file;
  bool strictFill;
  NtxCheck* out;
  std::string previous;
  bool havePrevious = false;
  int leafDepth = -1;
  std::unordered_set<uint32_t> seen;

  int fail(const std::string& problem) {
    if (out->problem.empty()) out->problem = problem;
    return kEngineOk;
  }

  int visitKey(std::string_view key) {
    if (havePrevious && std::memcmp(previous.data(), key.data(), key.size()) > 0) {
      return fail("keys out of order");
    }
    previous.assign(key);
    havePrevious = true;
    ++out->keys;
    return kEngineOk;
  }

  int walk(uint32_t page, int depth) {
    if (depth >= kNtxMaxDepth) return fail("tree deeper than any index (a loop)");
    if (!seen.insert(page).second) return fail("page reached twice");
    const uint8_t* p = nullptr;
    if (int rc = file.page(page, &p)) return rc;
    NtxPageView view(p, file.header());
    int count = view.count();
    ++out->pages;
    if (depth + 1 > out->levels) out->levels = depth + 1;
    if (depth > 0) {
      if (out->pages == 2 || count < out->minKeys) out->minKeys = count;
      if (count > out->maxKeys) out->maxKeys = count;
      if (strictFill && count < file.header().halfKeys) fail("page below half full");
    }
    if (view.leaf()) {
      if (leafDepth < 0) leafDepth = depth;
      if (leafDepth != depth) fail("leaves at different depths");
      for (int i = 0; i < count; ++i) {
        // The page pointer is only valid until the next page is read.
        if (int rc = file.page(page, &p)) return rc;
        visitKey(NtxPageView(p, file.header()).key(i));
      }
      return kEngineOk;
    }
    if (depth == 0 && count == 0) fail("empty branch root");
    std::vector<uint32_t> children;
    std::vector<std::string> keys;
    for (int i = 0; i <= count; ++i) children.push_back(view.child(i));
    for (int i = 0; i < count; ++i) keys.emplace_back(view.key(i));
    for (int i = 0; i <= count; ++i) {
      if (int rc = walk(children[i], depth + 1)) return rc;
      if (!out->problem.empty()) return kEngineOk;
      if (i < count) visitKey(keys[i]);
    }
    return kEngineOk;
  }
};

}  // namespace

int ntxCheck(NtxFile& file, bool strictFill, NtxCheck* out) {
  *out = NtxCheck();
  Walker w{file, strictFill, out, {}, false, -1, {}};
  return w.walk(file.root(), 0);
}

}  // namespace quillon
