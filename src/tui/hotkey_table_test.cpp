/*
 * Checks the three rules callers rely on: the latest entry of a key wins, removal clears all its
 * duplicates, and a full table refuses new entries until one is removed.
 */
#include "tui/hotkey_table.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace quillon {
namespace {

TEST(HotkeyTableTest, MostRecentRegistrationWins) {
  HotkeyTable t(64);
  const int16_t altN = key::alt('n');
  EXPECT_TRUE(t.add(altN, 1, 2));
  EXPECT_TRUE(t.add(key::alt('o'), 0, 0));
  // Differs from the first entry in both press and id, so the checks below tell which entry was
  // found.
  EXPECT_TRUE(t.add(altN, 0, 8));
  const HotkeyTable::Entry* e = t.find(altN);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->id, 8);
  EXPECT_EQ(e->press, 0);
  EXPECT_EQ(t.find(key::alt('x')), nullptr);
}

TEST(HotkeyTableTest, RemoveTakesEveryEntryOfTheKey) {
  HotkeyTable t(8);
  t.add(key::alt('a'), 1, 1);
  t.add(key::alt('b'), 1, 2);
  t.add(key::alt('a'), 1, 3);
  t.add(key::alt('c'), 1, 4);
  t.remove(key::alt('a'));
  EXPECT_EQ(t.size(), 2);
  EXPECT_EQ(t.find(key::alt('a')), nullptr);
  // The entry for "c" was fourth and is now second; it must survive the closing of the gaps.
  ASSERT_NE(t.find(key::alt('c')), nullptr);
  EXPECT_EQ(t.find(key::alt('c'))->id, 4);
  t.remove(key::alt('z'));  // unknown key: nothing
  EXPECT_EQ(t.size(), 2);
}

TEST(HotkeyTableTest, AFullTableIgnoresRegistrations) {
  HotkeyTable t(2);
  EXPECT_TRUE(t.add(1, 0, 1));
  EXPECT_TRUE(t.add(2, 0, 2));
  // The key is already present, but a refused registration must not replace its entry, so id stays
  // 1.
  EXPECT_FALSE(t.add(1, 0, 9));
  EXPECT_EQ(t.find(1)->id, 1);
  t.remove(2);
  EXPECT_TRUE(t.add(3, 0, 3));  // room again
  EXPECT_EQ(t.capacity(), 2);
}

}  // namespace
}  // namespace quillon
