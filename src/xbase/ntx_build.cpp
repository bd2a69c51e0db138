/*
 * Builds an index tree from entries given in index order, and checks a tree by walking it. The
 * builder plans the pages of each level from the announced count, so push() can put each entry
 * straight into its final page or send it up a level as a separator. finish() closes the last page
 * of each level and then sets the root. Nothing in the builder compares keys: the caller must sort
 * them and add exactly the announced number. ntxCheck() is independent of that plan.
 */
#include <cstring>
#include <unordered_set>

#include "xbase/byte_order.h"
#include "xbase/engine_result.h"
#include "xbase/ntx_tree.h"

namespace quillon {
namespace {

// Pages of one level gathered before they are written together.
constexpr size_t kPagesPerWrite = 64;

}  // namespace

NtxBuilder::NtxBuilder(NtxFile& file, uint64_t count) : file_(&file) {
  const uint64_t max = file.header().maxKeys;
  uint64_t keys = count;
  uint64_t nextPage = 1;  // the first page takes the place of the empty root
  for (;;) {
    Level level;
    level.keys = keys;
    // One page holds the whole level, which makes it the root; it may be less than half full, and
    // for a count of 0 it is an empty leaf.
    if (keys <= max) {
      level.pages = 1;
      level.base = keys;
    } else {
      // p pages hold p * max keys and p - 1 separators between them; the
      // keys are spread evenly, so every page has at least half.
      level.pages = (keys + 1 + max) / (max + 1);
      const uint64_t inPages = keys - (level.pages - 1);
      level.base = inPages / level.pages;
      // With max 4 and 12 keys there are 17 / 5 = 3 pages and 2 separators; the other 10 keys give
      // base 3 and extra 1, so the pages hold 4, 3 and 3.
      level.extra = inPages % level.pages;
    }
    level.first = nextPage;
    nextPage += level.pages;
    levels_.push_back(std::move(level));
    if (levels_.back().pages == 1) break;
    // Each gap between two pages sends one separator up, so 3 pages give the next level 2 keys.
    keys = levels_.back().pages - 1;
  }
  for (Level& level : levels_) startPage(level);
}

uint32_t NtxBuilder::pageOffset(const Level& level, uint64_t index) const {
  return static_cast<uint32_t>((level.first + index) * kNtxPageSize);
}

void NtxBuilder::startPage(Level& level) {
  ntxCanonicalPage(level.page, file_->header());
  level.filled = 0;
  level.target = static_cast<int>(level.base + (level.k < level.extra ? 1 : 0));
}

uint8_t* NtxBuilder::slot(Level& level, int i) const {
  return ntxCanonicalItem(level.page, file_->header(), i);
}

// In a branch, key number g has page g of the level below on its left. Offsets come from the plan,
// so a child can be named before it is written.
uint32_t NtxBuilder::childOf(size_t level, uint64_t position) const {
  return level == 0 ? 0 : pageOffset(levels_[level - 1], position);
}

int NtxBuilder::closePage(size_t index) {
  Level& level = levels_[index];
  const NtxHeader& h = file_->header();
  putU16(level.page, static_cast<uint16_t>(level.filled));
  // The rightmost item holds only the child after the last key.
  uint8_t* rightmost = slot(level, level.filled);
  const uint32_t child = childOf(index, level.g);
  putU32(rightmost, child);
  // A branch's last item has no key of its own; its key bytes are blanked.
  if (child != 0) std::memset(rightmost + 8, ' ', h.keyLength);
  if (level.out.empty()) level.outFirst = level.k;
  level.out.insert(level.out.end(), level.page, level.page + kNtxPageSize);
  ++level.k;
  // A level's pages lie next to each other in the file, so a batch goes out in one write; the last
  // page of the level flushes what remains.
  if (level.out.size() >= kPagesPerWrite * kNtxPageSize || level.k == level.pages) {
    if (int rc = file_->writeFresh(pageOffset(level, level.outFirst), level.out.data(),
                                   level.out.size())) {
      return rc;
    }
    level.out.clear();
  }
  if (level.k < level.pages) startPage(level);
  return kEngineOk;
}

int NtxBuilder::push(size_t index, std::string_view key, uint32_t recno) {
  Level& level = levels_[index];
  // Tested before the page is closed, so the last page of a level stays open for finish().
  if (level.g >= level.keys) return kErrIndex;  // more entries than announced
  if (level.filled == level.target) {
    // The entry after a full page separates it from the next: it goes up.
    if (int rc = closePage(index)) return rc;
    // The separator counts as a key of this level although it is stored above; this keeps the key
    // numbers in step with the child pages.
    ++level.g;
    return push(index + 1, key, recno);
  }
  uint8_t* item = slot(level, level.filled);
  putU32(item, childOf(index, level.g));
  putU32(item + 4, recno);
  std::memcpy(item + 8, key.data(), file_->header().keyLength);
  ++level.filled;
  ++level.g;
  return kEngineOk;
}

int NtxBuilder::add(std::string_view key, uint32_t recno) { return push(0, key, recno); }

int NtxBuilder::finish() {
  for (size_t i = 0; i < levels_.size(); ++i) {
    Level& level = levels_[i];
    // Too few entries are refused here, before the root is set.
    if (level.g != level.keys || level.k + 1 != level.pages) return kErrIndex;
    if (int rc = closePage(i)) return rc;
  }
  file_->setRoot(pageOffset(levels_.back(), 0));
  return kEngineOk;
}

int ntxBuild(NtxFile& file, const std::vector<NtxEntry>& entries) {
  // The builder numbers its pages from 1, so the file must be emptied first.
  if (int rc = file.reset()) return rc;
  file.countChange();
  NtxBuilder builder(file, entries.size());
  for (const NtxEntry& e : entries) {
    if (int rc = builder.add(e.key, e.recno)) return rc;
  }
  return builder.finish();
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

  // Keeps the first problem and returns success: damage is a finding in the result, while error
  // codes are left for pages that cannot be read.
  int fail(const std::string& problem) {
    if (out->problem.empty()) out->problem = problem;
    return kEngineOk;
  }

  int visitKey(std::string_view key) {
    // Equal keys pass; the order of their record numbers is not checked.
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
      // The root is page 1 of the count, so at 2 this is the first page below it and starts the
      // minimum. The root itself is left out of both figures.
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
    // Copied out before descending, because reading a child page ends the life of this page's
    // pointer.
    std::vector<uint32_t> children;
    std::vector<std::string> keys;
    for (int i = 0; i <= count; ++i) children.push_back(view.child(i));
    for (int i = 0; i < count; ++i) keys.emplace_back(view.key(i));
    for (int i = 0; i <= count; ++i) {
      if (int rc = walk(children[i], depth + 1)) return rc;
      if (!out->problem.empty()) return kEngineOk;
      // Visited between its two children, so the order check runs across page borders.
      if (i < count) visitKey(keys[i]);
    }
    return kEngineOk;
  }
};

}  // namespace

// The return value tells whether the pages could be read; whether the tree is sound is told by
// out->problem, which stays empty when no problem was found.
int ntxCheck(NtxFile& file, bool strictFill, NtxCheck* out) {
  *out = NtxCheck();
  Walker w{file, strictFill, out, {}, false, -1, {}};
  return w.walk(file.root(), 0);
}

}  // namespace quillon
