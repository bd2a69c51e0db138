// The key sorter against a sorted model: fixed-width entries of every
// shape the radix sort meets, and the sorter gathering in memory or in
// spilled runs, merged in order, read twice, and failing cleanly when its
// scratch file cannot be written.
#include "xbase/key_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "xbase/engine_result.h"
#include "xbase/memory_storage.h"

namespace quillon {
namespace {

// Byte order, unsigned, of strings of one length.
bool before(const std::string& a, const std::string& b) {
  return std::memcmp(a.data(), b.data(), a.size()) < 0;
}

std::vector<std::string> sortedModel(std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end(), before);
  return entries;
}

TEST(SortFixedWidth, SortsEntriesOfEveryShape) {
  struct Case {
    const char* name;
    size_t count;
    size_t width;
    int alphabet;    // distinct byte values drawn from; 0: entry i differs at byte i
    size_t prefix;   // leading bytes every entry shares
    bool presorted;  // descending (or ascending when false) before the sort
    bool ordered;
  } cases[] = {
      {"empty", 0, 12, 256, 0, false, false},
      {"one", 1, 12, 256, 0, false, false},
      {"few, insertion only", 20, 12, 256, 0, false, false},
      {"random bytes", 5000, 12, 256, 0, false, false},
      {"many equal keys", 5000, 16, 3, 0, false, false},
      {"long shared prefix", 3000, 20, 10, 14, false, false},
      {"ascending already", 4000, 12, 256, 0, true, false},
      {"descending", 4000, 12, 256, 0, false, true},
      {"two letters", 600, 120, 2, 0, false, false},
      {"one entry apart at each byte, deeper than the radix passes", 100, 100, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(5);
    std::vector<std::string> entries;
    for (size_t i = 0; i < c.count; ++i) {
      std::string e(c.width, 'A');
      for (size_t b = c.prefix; b < c.width; ++b) {
        if (c.alphabet == 0) {
          e[b] = b == i ? 'B' : 'A';
        } else {
          e[b] = static_cast<char>(c.alphabet == 256 ? rng() % 256 : 'a' + rng() % c.alphabet);
        }
      }
      entries.push_back(e);
    }
    std::vector<std::string> want = sortedModel(entries);
    if (c.presorted) entries = want;
    if (c.ordered) entries.assign(want.rbegin(), want.rend());
    std::string flat;
    for (const std::string& e : entries) flat += e;
    sortFixedWidth(reinterpret_cast<uint8_t*>(flat.data()), c.count, c.width);
    for (size_t i = 0; i < c.count; ++i) {
      ASSERT_EQ(flat.substr(i * c.width, c.width), want[i]) << i;
    }
  }
}

struct Entry {
  std::string key;
  uint32_t recno;
  bool operator<(const Entry& o) const { return key != o.key ? before(key, o.key) : recno < o.recno; }
  bool operator==(const Entry& o) const = default;
};

std::vector<Entry> drain(KeySorter& sorter) {
  std::vector<Entry> out;
  std::string_view key;
  uint32_t recno = 0;
  int rc;
  while ((rc = sorter.next(&key, &recno)) == kEngineOk) out.push_back({std::string(key), recno});
  EXPECT_EQ(rc, kEof);
  return out;
}

TEST(KeySorter, GivesEntriesInKeyThenRecordOrderInMemoryOrInRuns) {
  struct Case {
    const char* name;
    size_t budget;
    int records;
    bool spills;
  } cases[] = {
      {"nothing", 4096, 0, false},
      {"in memory", 1 << 20, 3000, false},
      {"runs merged", 4096, 3000, true},
      {"one entry a run", 1, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStorage storage;
    KeySorter sorter(storage, "TAG.NTX", 6, c.budget);
    std::mt19937 rng(9);
    std::vector<Entry> model;
    for (int r = 1; r <= c.records; ++r) {
      // Keys from few values, so that records break the ties; bytes above
      // 0x7F sort after the letters.
      std::string key = "K" + std::string(1, static_cast<char>("aZ\x81"[rng() % 3])) +
                        std::to_string(1000 + rng() % 40);
      ASSERT_EQ(sorter.add(key, static_cast<uint32_t>(r * 37 % 65537)), kEngineOk);
      model.push_back({key, static_cast<uint32_t>(r * 37 % 65537)});
    }
    ASSERT_EQ(sorter.finish(), kEngineOk);
    EXPECT_EQ(sorter.count(), model.size());
    EXPECT_EQ(sorter.runs() > 0, c.spills);
    std::sort(model.begin(), model.end());
    EXPECT_EQ(drain(sorter), model);
    ASSERT_EQ(sorter.rewind(), kEngineOk);
    EXPECT_EQ(drain(sorter), model);
    // The scratch files were removed as soon as they were made.
    EXPECT_TRUE(storage.nodes().empty());
  }
}

TEST(KeySorter, AScratchFileThatCannotBeWrittenFailsTheSort) {
  MemoryStorage storage;
  KeySorter sorter(storage, "TAG.NTX", 4, 64);
  storage.setWriteBudget(10);
  int rc = kEngineOk;
  for (uint32_t r = 1; r <= 100 && rc == kEngineOk; ++r) rc = sorter.add("ABCD", r);
  EXPECT_EQ(rc, kErrWrite);
  EXPECT_TRUE(storage.nodes().empty());
}

}  // namespace
}  // namespace quillon
