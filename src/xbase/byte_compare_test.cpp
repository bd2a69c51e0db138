// The word-at-a-time byte order against memcmp, over every length around
// the word size and bytes on both sides of 0x80.
#include "xbase/byte_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace quillon {
namespace {

int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(CompareKeyBytes, OrdersAsMemcmpDoes) {
  std::mt19937 rng(3);
  const unsigned char bytes[] = {0x00, 0x20, 0x41, 0x7F, 0x80, 0x81, 0xFF};
  for (size_t n = 0; n <= 20; ++n) {
    for (int round = 0; round < 500; ++round) {
      std::string a(n, '\0'), b(n, '\0');
      for (size_t i = 0; i < n; ++i) a[i] = b[i] = static_cast<char>(bytes[rng() % 7]);
      // Mostly one difference, anywhere, so that long equal prefixes are met.
      if (n > 0 && round % 5 != 0) b[rng() % n] = static_cast<char>(bytes[rng() % 7]);
      ASSERT_EQ(compareKeyBytes(a.data(), b.data(), n), sign(std::memcmp(a.data(), b.data(), n)))
          << n << " " << round;
    }
  }
}

}  // namespace
}  // namespace quillon
