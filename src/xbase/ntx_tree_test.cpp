#include "xbase/ntx_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "xbase/engine_result.h"
#include "xbase/memory_storage.h"
#include "xbase/ntx_cursor.h"

namespace quillon {
namespace {

class NtxTreeTest : public ::testing::Test {
 protected:
  void make(int keyLength) {
    std::unique_ptr<StorageFile> f;
    ASSERT_EQ(storage_.open("T.NTX", StorageMode::kCreateTruncate, &f), 0);
    ASSERT_EQ(NtxFile::create(std::move(f), makeNtxHeader(keyLength, 2, "K", "", false, false),
                              &ntx_),
              kEngineOk);
    keyLength_ = keyLength;
  }
  std::string key(int v) const {
    std::string k = std::to_string(v);
    return std::string(keyLength_ - k.size(), '0') + k;
  }
  // Walks the index forwards and backwards and compares with the model.
  void expectMatches(const std::set<std::pair<std::string, uint32_t>>& model) {
    NtxCheck check;
    ASSERT_EQ(ntxCheck(*ntx_, true, &check), kEngineOk);
    ASSERT_EQ(check.problem, "");
    ASSERT_EQ(check.keys, static_cast<int64_t>(model.size()));
    NtxCursor c(*ntx_);
    int rc = c.first();
    for (const auto& [k, r] : model) {
      ASSERT_EQ(rc, kEngineOk);
      ASSERT_EQ(c.key(), k);
      ASSERT_EQ(c.recno(), r);
      rc = c.next();
    }
    EXPECT_EQ(rc, kEof);
    rc = c.last();
    for (auto it = model.rbegin(); it != model.rend(); ++it) {
      ASSERT_EQ(rc, kEngineOk);
      ASSERT_EQ(c.key(), it->first);
      ASSERT_EQ(c.recno(), it->second);
      rc = c.prev();
    }
    EXPECT_EQ(rc, model.empty() ? kEof : kBof);
  }

  MemoryStorage storage_;
  std::unique_ptr<NtxFile> ntx_;
  int keyLength_ = 0;
};

TEST_F(NtxTreeTest, EmptyIndexHasNoKeys) {
  make(8);
  NtxCursor c(*ntx_);
  EXPECT_EQ(c.first(), kEof);
  EXPECT_EQ(c.last(), kEof);
  EXPECT_EQ(c.seek("A"), kEof);
  EXPECT_EQ(ntxRemove(*ntx_, key(1), 1), kAfter);
  ASSERT_EQ(ntx_->flush(), kEngineOk);
  EXPECT_EQ(storage_.read("T.NTX").size(), 2048u);
}

TEST_F(NtxTreeTest, RandomInsertsAndRemovesKeepTheTreeSound) {
  // Key length 30 gives 24 keys a page: deep trees from few keys.
  make(30);
  std::mt19937 rng(7);
  std::set<std::pair<std::string, uint32_t>> model;
  uint32_t next = 1;
  for (int batch = 0; batch < 12; ++batch) {
    for (int i = 0; i < 300; ++i) {
      bool remove = !model.empty() && rng() % 3 == 0;
      if (remove) {
        auto it = model.begin();
        std::advance(it, rng() % model.size());
        ASSERT_EQ(ntxRemove(*ntx_, it->first, it->second), kEngineOk);
        model.erase(it);
      } else {
        std::string k = key(static_cast<int>(rng() % 200));  // many equal keys
        ASSERT_EQ(ntxInsert(*ntx_, k, next), kEngineOk);
        model.insert({k, next++});
      }
    }
    expectMatches(model);
  }
  // Remove everything: merges collapse the tree to an empty root.
  while (!model.empty()) {
    auto it = model.begin();
    std::advance(it, rng() % model.size());
    ASSERT_EQ(ntxRemove(*ntx_, it->first, it->second), kEngineOk);
    model.erase(it);
  }
  expectMatches(model);
}

TEST_F(NtxTreeTest, BulkBuildFillsPagesAndWalksInOrder) {
  make(30);
  for (size_t n : {0u, 1u, 24u, 25u, 49u, 600u, 2000u}) {
    std::vector<NtxEntry> entries;
    std::set<std::pair<std::string, uint32_t>> model;
    for (size_t i = 0; i < n; ++i) {
      entries.push_back({key(static_cast<int>(i / 3)), static_cast<uint32_t>(i + 1)});
      model.insert({entries.back().key, entries.back().recno});
    }
    ASSERT_EQ(ntxBuild(*ntx_, entries), kEngineOk);
    SCOPED_TRACE(n);
    expectMatches(model);
    // A built tree takes inserts and removes like any other.
    ASSERT_EQ(ntxInsert(*ntx_, key(1), 99999), kEngineOk);
    model.insert({key(1), 99999});
    expectMatches(model);
  }
}

// Appends bring keys in ascending order, or runs of equal keys that grow at
// their ends (descending keys come from other writers): the pages they fill
// end up as full as a bulk build's, and no page falls below half on the way.
TEST_F(NtxTreeTest, InsertsInKeyOrderFillPagesAsFullAsABuild) {
  struct Case {
    const char* name;
    int distinct;  // 0: every key new and greater, -1: smaller; else keys drawn from so many
  } cases[] = {{"ascending", 0}, {"descending", -1}, {"ten interleaved runs", 10},
               {"two runs", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(8);
    std::mt19937 rng(11);
    std::set<std::pair<std::string, uint32_t>> model;
    std::vector<NtxEntry> entries;
    for (uint32_t r = 1; r <= 6000; ++r) {
      int v = c.distinct == 0    ? static_cast<int>(r)
              : c.distinct < 0 ? 10000 - static_cast<int>(r)
                               : static_cast<int>(rng() % c.distinct);
      std::string k = key(v);
      ASSERT_EQ(ntxInsert(*ntx_, k, r), kEngineOk);
      model.insert({k, r});
    }
    expectMatches(model);
    NtxCheck appended;
    ASSERT_EQ(ntxCheck(*ntx_, true, &appended), kEngineOk);
    for (const auto& [k, r] : model) entries.push_back({k, r});
    ASSERT_EQ(ntxBuild(*ntx_, entries), kEngineOk);
    NtxCheck built;
    ASSERT_EQ(ntxCheck(*ntx_, true, &built), kEngineOk);
    // A page or two per run still filling, at most.
    EXPECT_LE(appended.pages, built.pages + 2 * std::max(1, c.distinct)) << appended.pages;
    EXPECT_EQ(appended.levels, built.levels);
  }
}

// Pages of other writers keep their items where they are and may let an
// unused slot share an item's storage: changes in place then leave every
// other item intact.
TEST_F(NtxTreeTest, ChangesInPlaceRespectAnotherWritersLayout) {
  make(8);
  std::vector<NtxEntry> entries;
  for (int i = 0; i < 20; ++i) entries.push_back({key(i * 2), static_cast<uint32_t>(i + 1)});
  ASSERT_EQ(ntxBuild(*ntx_, entries), kEngineOk);
  ASSERT_EQ(ntx_->flush(), kEngineOk);
  // Reverse the item storage of the single (root) page, and let the first
  // unused slot point at a used item's storage.
  std::string bytes = storage_.read("T.NTX");
  uint8_t* page = reinterpret_cast<uint8_t*>(bytes.data()) + kNtxPageSize;
  const NtxHeader& h = ntx_->header();
  std::vector<uint8_t> items(page + (h.maxKeys + 2) * 2, page + kNtxPageSize);
  int base = (h.maxKeys + 2) * 2;
  for (int i = 0; i <= 20; ++i) {
    int to = base + (h.maxKeys - i) * h.itemLength;
    std::memcpy(page + to, items.data() + i * h.itemLength, h.itemLength);
    page[2 + 2 * i] = static_cast<uint8_t>(to);
    page[3 + 2 * i] = static_cast<uint8_t>(to >> 8);
  }
  page[2 + 2 * 21] = page[2 + 2 * 3];
  page[3 + 2 * 21] = page[3 + 2 * 3];
  storage_.write("T.NTX", bytes);
  std::unique_ptr<StorageFile> f;
  ASSERT_EQ(storage_.open("T.NTX", StorageMode::kReadWrite, &f), 0);
  const char* why = nullptr;
  ASSERT_EQ(NtxFile::open(std::move(f), &ntx_, &why), kEngineOk);
  std::set<std::pair<std::string, uint32_t>> model;
  for (const NtxEntry& e : entries) model.insert({e.key, e.recno});
  for (int i : {7, 0, 41, 13}) {
    ASSERT_EQ(ntxInsert(*ntx_, key(i), 100 + i), kEngineOk);
    model.insert({key(i), 100 + i});
    expectMatches(model);
  }
  ASSERT_EQ(ntxRemove(*ntx_, key(0), 1), kEngineOk);
  model.erase({key(0), 1});
  expectMatches(model);
}

TEST_F(NtxTreeTest, SeekFindsPrefixesAndNeighbours) {
  make(8);
  std::vector<NtxEntry> entries;
  for (int i = 0; i < 500; ++i) entries.push_back({key(i * 10), static_cast<uint32_t>(i + 1)});
  ASSERT_EQ(ntxBuild(*ntx_, entries), kEngineOk);
  NtxCursor c(*ntx_);
  struct Case {
    std::string seek;
    int rc;
    std::string key;
  } cases[] = {
      {key(120), kEngineOk, key(120)},
      {key(121), kEngineOk, key(130)},      // the next key
      {"0000", kEngineOk, key(0)},          // a prefix
      {"00004", kEngineOk, key(4000)},
      {key(4991), kEof, ""},
      {"", kEngineOk, key(0)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.seek);
    ASSERT_EQ(c.seek(t.seek), t.rc);
    if (t.rc == kEngineOk) {
      EXPECT_EQ(c.key(), t.key);
    }
  }
  ASSERT_EQ(c.seekLast(key(125)), kEngineOk);
  EXPECT_EQ(c.key(), key(120));
  EXPECT_EQ(c.seekLast("0"), kEngineOk);
  EXPECT_EQ(c.key(), key(4990));
  bool found = false;
  ASSERT_EQ(ntxContainsOther(*ntx_, key(120), 13, &found), kEngineOk);
  EXPECT_FALSE(found);
  ASSERT_EQ(ntxContainsOther(*ntx_, key(120), 1, &found), kEngineOk);
  EXPECT_TRUE(found);
}

TEST_F(NtxTreeTest, ChangesSurviveFlushAndReopen) {
  make(10);
  std::set<std::pair<std::string, uint32_t>> model;
  for (uint32_t i = 1; i <= 3000; ++i) {
    std::string k = key(static_cast<int>((i * 7919) % 5000));
    ASSERT_EQ(ntxInsert(*ntx_, k, i), kEngineOk);
    model.insert({k, i});
  }
  ASSERT_EQ(ntx_->flush(), kEngineOk);
  std::unique_ptr<StorageFile> f;
  ASSERT_EQ(storage_.open("T.NTX", StorageMode::kReadWrite, &f), 0);
  const char* why = nullptr;
  ASSERT_EQ(NtxFile::open(std::move(f), &ntx_, &why), kEngineOk);
  expectMatches(model);
}

}  // namespace
}  // namespace quillon
