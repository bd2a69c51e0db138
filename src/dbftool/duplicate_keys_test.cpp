#include "dbftool/duplicate_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace quillon {
namespace {

// Keys of 3 letters from a small alphabet, so that many repeat.
std::string keyOf(uint64_t line) {
  uint64_t x = line * 0x9E3779B97F4A7C15ull;
  std::string k(3, 'A');
  for (char& c : k) {
    c = static_cast<char>('A' + (x >> 59) % 7);
    x <<= 5;
  }
  return k;
}

TEST(DuplicateKeys, EveryLaterLineOfAKeyIsFoundInRunsOfAnySize) {
  constexpr uint64_t kLines = 5000;
  std::set<uint64_t> expected;
  std::set<std::string> seen;
  for (uint64_t line = 1; line <= kLines; ++line) {
    if (!seen.insert(keyOf(line)).second) expected.insert(line);
  }
  ASSERT_GT(expected.size(), 1000u);
  // Everything in memory; a few runs; a run per handful of keys.
  for (size_t budget : {size_t{1} << 20, size_t{20000}, size_t{100}}) {
    TemporaryDirectory dir("dbftool-keys");
    DuplicateKeys keys(3, dir / "keys", budget);
    for (uint64_t line = 1; line <= kLines; ++line) ASSERT_EQ(keys.add(keyOf(line), line), 0);
    std::set<uint64_t> found;
    ASSERT_EQ(keys.finish([&](uint64_t line) { EXPECT_TRUE(found.insert(line).second) << line; }), 0);
    EXPECT_EQ(found, expected) << "budget " << budget;
    // The scratch files of the runs are gone.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "budget " << budget;
  }
}

TEST(DuplicateKeys, NoKeysNoRepeats) {
  TemporaryDirectory dir("dbftool-keys");
  DuplicateKeys keys(8, dir / "keys");
  int calls = 0;
  EXPECT_EQ(keys.finish([&](uint64_t) { ++calls; }), 0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace quillon
