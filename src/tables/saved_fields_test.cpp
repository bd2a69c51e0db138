#include "tables/saved_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(SavedFieldsTest, ReadsNumbersAndRefusesItemsThatReadAsZero) {
  struct Case {
    const char* text;
    bool accepted;
    std::vector<int16_t> numbers;
  };
  const Case cases[] = {
      {"1,3,2", true, {1, 3, 2}},
      {" 2, 5", true, {2, 5}},
      {"7", true, {7}},
      {"4x,+5 trailing,-3", true, {4, 5, -3}},  // text after the digits is ignored
      {"99999,2", true, {INT16_MAX, 2}},
      {"1,,2", false, {}},
      {"1,2,", false, {}},
      {",1", false, {}},
      {"1,0", false, {}},
      {"1,abc", false, {}},
      {"1, ,2", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int16_t> numbers = {42};
    EXPECT_EQ(parseSavedFields(c.text, &numbers), c.accepted);
    EXPECT_EQ(numbers, c.numbers);
  }
}

TEST(SavedFieldsTest, WritesNumbersWhileTheTextStaysShorterThan80) {
  EXPECT_EQ(formatSavedFields({4, 12, 6}), "4,12,6");
  EXPECT_EQ(formatSavedFields({}), "");

  // 26 numbers "10" with their commas make 77 characters; a 27th would
  // reach 80, so it and every one after it are left out.
  std::vector<int16_t> many(30, 10);
  const std::string text = formatSavedFields(many);
  EXPECT_EQ(text.size(), 77u);  // 26 numbers, 25 commas
  std::vector<int16_t> back;
  ASSERT_TRUE(parseSavedFields(text, &back));
  EXPECT_EQ(back.size(), 26u);

  // 79 characters are kept: 40 numbers of one digit.
  std::vector<int16_t> digits(45, 7);
  EXPECT_EQ(formatSavedFields(digits).size(), 79u);
}

}  // namespace
}  // namespace quillon
