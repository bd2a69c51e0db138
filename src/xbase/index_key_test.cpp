/*
 * Checks key encoding against literal keys, then its ordering and its way back to numbers over
 * many values, and last the conversion of seek text. Two helpers size the output and call the
 * encoders, one from field text and one from a double. The ordering test ties the two together by
 * requiring the same key from both.
 */
#include "xbase/index_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "xbase/expr_error.h"
#include "xbase/expr_number.h"

namespace quillon {
namespace {

std::string fieldKey(const std::string& text, int decimals) {
  // The '?' filler occurs in no expected key, so a byte left unwritten shows up as a mismatch.
  std::string key(text.size(), '?');
  // The field length is taken from the text itself, so the cases vary in layout and width but the
  // two sizes always agree.
  numericFieldKey(text, static_cast<int>(text.size()), decimals, key.data());
  return key;
}

std::string valueKey(double v, int length, int decimals) {
  std::string key(static_cast<size_t>(length), '?');
  numericValueKey(v, length, decimals, key.data());
  return key;
}

TEST(IndexKey, NumericFieldText) {
  const struct {
    const char* text;
    int decimals;
    const char* key;
  } cases[] = {
      {"  1234.50", 2, "001234.50"},
      {"   -17.25", 2, ",,,,+%.*'"},
      {"    -0.01", 2, ",,,,,,.,+"},
      {"         ", 2, "000000.00"},
      {"-99999.99", 2, ",#####.##"},
      {"999999.99", 2, "999999.99"},
      {"   -3", 0, ",,,,)"},
      {"     ", 0, "00000"},
      {"    -0.00", 2, ",,,,,,.,,"},  // as stored, as the reference keys it
      // Text other writers may leave: reformatted from its value.
      {"1234.5   ", 2, "001234.50"},
      {"  1234.5 ", 2, "001234.50"},
      {"   12", 2, "12.00"},
      {"  abc", 0, "00000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fieldKey(c.text, c.decimals), c.key) << '"' << c.text << '"';
  }
}

// Covers rounding, NaN, infinities and values too wide for the key. In the clamped cases the '-'
// takes one place, so length 9 with 2 decimals ends at 999999.99 above but at -99999.99 below.
TEST(IndexKey, NumericValues) {
  const struct {
    double value;
    int length, decimals;
    const char* key;
  } cases[] = {
      {24.5, 17, 2, "00000000000024.50"},
      {-17.25, 9, 2, ",,,,+%.*'"},
      {0, 5, 0, "00000"},
      {-0.001, 9, 2, "000000.00"},  // rounds to zero: no negative zero
      {std::nan(""), 9, 2, "000000.00"},
      {1e20, 17, 2, "99999999999999.99"},
      {HUGE_VAL, 9, 2, "999999.99"},
      {-1e20, 9, 2, ",#####.##"},
      {-HUGE_VAL, 5, 0, ",####"},
      {999999.995, 9, 2, "999999.99"},  // rounds past the width: clamped
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valueKey(c.value, c.length, c.decimals), c.key) << c.value;
  }
}

// Keys compare byte by byte in the order of their numbers, and read back
// as the numbers they stand for.
TEST(IndexKey, NumericKeysSortAsNumbers) {
  // The fixed seed repeats the same values on each run with a given library. The range ends at the
  // extremes that fit 9 characters with 2 decimals, so no value here is clamped.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> dist(-99999.99, 999999.99);
  std::vector<double> values = {0,         -0.01, 0.01,  -1, 1,   -99999.99,
                                999999.99, -10,   -9.99, 10, 9.99};
  for (int i = 0; i < 2000; ++i) {
    // Rounded to hundredths, since a key with 2 decimals could not give back a finer value within
    // the 1e-9 allowed below.
    values.push_back(std::round(dist(rng) * 100) / 100);
  }
  std::vector<std::pair<std::string, double>> keyed;
  for (double v : values) {
    std::string key = valueKey(v, 9, 2);
    EXPECT_NEAR(numericKeyValue(key), v, 1e-9) << key;
    std::string text;
    formatStr(v, 9, 2, &text);
    // The number formatted as field text must key the same as the number itself, or a seek would
    // miss records that hold it.
    EXPECT_EQ(fieldKey(text, 2), key) << text;
    keyed.emplace_back(key, v);
  }
  // Pairs sort by key first, so after this the numbers must already be in ascending order if the
  // key bytes order them rightly.
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 1; i < keyed.size(); ++i) {
    EXPECT_LE(keyed[i - 1].second, keyed[i].second)
        << keyed[i - 1].first << " " << keyed[i].first;
  }
}

TEST(IndexKey, SeekValues) {
  const struct {
    char type;
    // Only the 'N' cases depend on the decimals; the other types ignore them.
    int length, decimals;
    const char* value;
    int code;
    const char* key;
  } cases[] = {
      {'C', 10, 2, "Sm", 0, "Sm"},
      {'C', 4, 2, "ABCDEF", 0, "ABCD"},
      {'C', 4, 2, "", 0, ""},
      {'N', 9, 2, "-17.25", 0, ",,,,+%.*'"},
      {'N', 9, 2, "+5", 0, "000005.00"},
      {'N', 9, 2, "  ", 0, "000000.00"},
      {'N', 9, 2, "1.2.3", kExprTypeSub, ""},
      {'N', 9, 2, "-", kExprTypeSub, ""},
      {'N', 9, 2, "1e3", kExprTypeSub, ""},
      {'N', 300, 2, "1", kExprTypeSub, ""},
      {'D', 8, 2, " 19991231 ", 0, "19991231"},
      {'D', 8, 2, "        ", 0, "        "},
      {'D', 8, 2, "19991331", kExprTypeSub, ""},
      {'D', 8, 2, "12/31/99", kExprTypeSub, ""},
      {'X', 8, 2, "1", kExprTypeSub, ""},
  };
  for (const auto& c : cases) {
    // Starting from old content shows that a refused value leaves the key empty and that an
    // accepted one replaces it rather than adding to it.
    std::string key = "stale";
    EXPECT_EQ(seekKeyText(c.type, c.length, c.decimals, c.value, &key), c.code)
        << c.type << " \"" << c.value << '"';
    EXPECT_EQ(key, c.key) << c.type << " \"" << c.value << '"';
  }
}

}  // namespace
}  // namespace quillon
