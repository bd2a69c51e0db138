#include "apps/checkbook/document_id_field.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_result.h"

namespace quillon {
namespace {

std::string stored(const DocumentIdField& f) {
  return std::string(f.Bytes(), static_cast<size_t>(f.Length()));
}

TEST(DocumentIdFieldTest, TrailingDigitsAreZeroFilledToTheWidth) {
  struct Case {
    const char* text;
    const char* expected;  // the 10 stored characters
  };
  const Case cases[] = {
      {"chk12", "CHK0000012"},
      {"chk7", "CHK0000007"},
      {"123", "0000000123"},
      {"12A", "12A       "},        // no digits at the end
      {"", "          "},
      {"   ", "          "},        // blank once trailing blanks are dropped
      {"9  ", "0000000009"},         // trailing blanks are ignored
      {"a1b22", "A1B0000022"},       // only the digits at the end count
      {"123456789", "0123456789"},
      {"1234567890", "1234567890"},  // already full
      {"ab-1", "AB-0000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DocumentIdField f(0, 8, 10);
    EXPECT_EQ(f.SetString(c.text), 0);
    EXPECT_EQ(stored(f), c.expected);
  }
}

TEST(DocumentIdFieldTest, TextsTooLongOrFieldsTooWideAreStoredAsGiven) {
  DocumentIdField narrow(0, 8, 10);
  EXPECT_EQ(narrow.SetString("chk123456789"), kErrTooLong);
  EXPECT_EQ(stored(narrow), "CHK1234567");

  DocumentIdField wide(0, 8, 24);
  EXPECT_EQ(wide.SetString("no12"), 0);
  EXPECT_EQ(stored(wide), "NO12                    ");

  EXPECT_EQ(DocumentIdField::Normalised("x1", 23), "x" + std::string(21, '0') + "1");
}

}  // namespace
}  // namespace quillon
