/*
 * Checks reading numbers from text and writing them to a fixed width, using tables that pair each
 * input with its expected result. One test covers the reader; the other runs the blank-padded and
 * the zero-padded writer on the same value, length and decimals, so one row holds both to the same
 * rules for overflow and rounding.
 */
#include "xbase/expr_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quillon {
namespace {

TEST(ExprNumber, ValReadsAsMuchAsItCan) {
  const std::pair<const char*, double> cases[] = {
      {"12.5", 12.5}, {"  -3", -3},  {"+5", 5},     {"12abc", 12},
      {"  1,234", 1}, {"1e3", 1000}, {"1e", 1},     {"1e-2", 0.01},
      {"1E+2", 100},  {".5", 0.5},   {"5.", 5},     {"-", 0},
      {"$5", 0},      {"", 0},       {"   ", 0},    {"inf", 0},
      {"nan", 0},     {"0x10", 0},   {"1e-999", 0}, {"- 5", 0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(numberFromText(text), value) << '"' << text << '"';
  }
  // Too large a number gives infinity with its sign, while the table's "1e-999", too small for a
  // double, gives 0. The 400 nines overflow without an exponent.
  EXPECT_EQ(numberFromText("1e999"), HUGE_VAL);
  EXPECT_EQ(numberFromText("-1e999"), -HUGE_VAL);
  EXPECT_EQ(numberFromText(std::string(400, '9')), HUGE_VAL);
}

TEST(ExprNumber, StrAndStrZero) {
  // 1234.5 with one decimal needs six bytes, so a length of 5 gives stars; 999999.99 rounds up to
  // 1000000.0 and just fits in 9.
  const struct {
    double value;
    int length, decimals;
    const char* str;
    const char* strZero;
  } cases[] = {
      {-5, 4, 0, "  -5", "-005"},
      {5, 4, 0, "   5", "0005"},
      {-1.5, 6, 1, "  -1.5", "-001.5"},
      {-12345, 4, 0, "****", "****"},
      {1234.5, 5, 1, "*****", "*****"},
      {999999.99, 9, 1, "1000000.0", "1000000.0"},
      {2.5, 1, 0, "2", "2"},
      {-0.01, 4, 0, "  -0", "-000"},
      {1e300, 10, 0, "**********", "**********"},
      {1e300, 400, 2, nullptr, nullptr},  // checked below
      {HUGE_VAL, 5, 0, "*****", "*****"},
      {std::nan(""), 5, 0, "*****", "*****"},
      {1, 0, 0, "", ""},
      {1, -3, 0, "", ""},
      {1, 3, 5, "***", "***"},
      {1, 5, -2, "    1", "00001"},
  };
  for (const auto& c : cases) {
    std::string s, z;
    formatStr(c.value, c.length, c.decimals, &s);
    formatStrZero(c.value, c.length, c.decimals, &z);
    // A null `str` marks the row whose text is too long to spell out: 1e300 has 301 digits before
    // the point, so only the padded width and the ending are compared.
    if (c.str == nullptr) {
      EXPECT_EQ(s.size(), static_cast<size_t>(c.length));
      EXPECT_EQ(s.substr(s.size() - 4), "0.00");
      continue;
    }
    EXPECT_EQ(s, c.str) << c.value << "," << c.length << "," << c.decimals;
    EXPECT_EQ(z, c.strZero) << c.value << "," << c.length << "," << c.decimals;
  }
}

}  // namespace
}  // namespace quillon
