/*
 * Checks the results of the pool's operations in a table, then the two promises callers build on:
 * empty results share one unpooled text, and views stay valid while the pool grows. Results are
 * compared as views, without copying them first, so a view that had lost its text could show up.
 */
#include "install/string_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillon {
namespace {

// The operation receives the pool as an argument, so every row can run on a new one.
struct PoolCase {
  const char* what;
  std::function<std::string_view(StringPool&)> op;
  std::string_view expected;
};

TEST(StringPool, Operations) {
  const std::vector<PoolCase> cases = {
      {"trim all six blanks", [](StringPool& p) { return p.trim(" \t\r\n\v\fab c \n\f"); }, "ab c"},
      {"trim nothing to do", [](StringPool& p) { return p.trim("abc"); }, "abc"},
      {"trim blanks only", [](StringPool& p) { return p.trim(" \t\n"); }, ""},
      {"concat", [](StringPool& p) { return p.concat("(", "x)"); }, "(x)"},
      {"concat keeps blanks", [](StringPool& p) { return p.concat(" a", "b "); }, " ab "},
      {"join trims both", [](StringPool& p) { return p.join("  Replace ", "\tX\n"); }, "Replace X"},
      {"join empty first", [](StringPool& p) { return p.join("", " b "); }, "b"},
      {"join blank second", [](StringPool& p) { return p.join(" a", "  "); }, "a"},
      {"join both blank", [](StringPool& p) { return p.join(" ", ""); }, ""},
      {"padLeft shorter", [](StringPool& p) { return p.padLeft("7", 3, '0'); }, "007"},
      {"padLeft exact", [](StringPool& p) { return p.padLeft("123", 3, '0'); }, "123"},
      {"padLeft longer keeps the end", [](StringPool& p) { return p.padLeft("12345", 3, ' '); }, "345"},
      {"padLeft of empty", [](StringPool& p) { return p.padLeft("", 2, '*'); }, "**"},
      {"padRight shorter", [](StringPool& p) { return p.padRight("ab", 4, '.'); }, "ab.."},
      {"padRight longer keeps the start", [](StringPool& p) { return p.padRight("abcdef", 2, ' '); }, "ab"},
      {"zero width", [](StringPool& p) { return p.padLeft("x", 0, ' '); }, ""},
      {"negative width", [](StringPool& p) { return p.padRight("x", -5, ' '); }, ""},
  };
  for (const PoolCase& c : cases) {
    // Has to outlive the checks below, because the result only points into it.
    StringPool pool;
    const std::string_view result = c.op(pool);
    EXPECT_EQ(result, c.expected) << c.what;
    // Reads one character past the view. That is allowed only because every answer ends at the NUL
    // of a whole std::string or literal.
    EXPECT_EQ(result.data()[result.size()], '\0') << c.what;
  }
}

TEST(StringPool, EmptyResultsAreOneSharedTextThatIsNotPooled) {
  StringPool pool;
  // Three different ways to an empty result: blanks trimmed away, nothing joined to nothing, and a
  // width of zero. Comparing data() shows that they share one address.
  const std::string_view a = pool.trim("   ");
  const std::string_view b = pool.concat("", "");
  const std::string_view c = pool.padLeft("abc", 0, ' ');
  EXPECT_EQ(pool.size(), 0u);
  EXPECT_EQ(a.data(), b.data());
  EXPECT_EQ(b.data(), c.data());
}

TEST(StringPool, EveryResultStaysValidUntilThePoolGoes) {
  StringPool pool;
  const std::string_view first = pool.concat("first ", "text");
  // So short a text usually lies inside the std::string object itself, so its view would break if
  // the container moved its elements while growing.
  const std::string_view shortOne = pool.trim(" s ");
  std::vector<std::string_view> more;
  for (int i = 0; i < 2000; ++i) more.push_back(pool.padLeft(std::to_string(i), 6, '0'));
  EXPECT_EQ(first, "first text");
  EXPECT_EQ(shortOne, "s");
  EXPECT_EQ(more[0], "000000");
  EXPECT_EQ(more[1999], "001999");
  // The 2000 padded numbers plus the two texts made before them.
  EXPECT_EQ(pool.size(), 2002u);
}

}  // namespace
}  // namespace quillon
