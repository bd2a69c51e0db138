/*
 * Compiles class texts and compares the resulting sets with expected members. Each set is checked
 * twice, by its printable characters and by its total count, so that control codes and code 127
 * are covered as well.
 */
#include "tui/char_class.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// The members of a class, as the printable characters it holds (and a
// count, which covers the others).
std::string printableMembers(const CharClass& set) {
  std::string s;
  // Members are collected in ascending code order, whatever their order in the text, so "TtFf" is
  // expected back as "FTft".
  for (int c = 32; c < 127; ++c) {
    if (set.contains(static_cast<uint8_t>(c))) s += static_cast<char>(c);
  }
  return s;
}

TEST(CharClass, Compile) {
  struct Case {
    const char* name;
    std::string text;
    std::string members;  // printable members
    int count;            // all members, 0 to 127
  };
  const std::string digits = "0123456789";
  std::string allPrintable;
  std::string allButDigits;
  // Codes 32 to 126 without the ten digits; the inverted digit class also holds the unprintable
  // codes, which makes its count 128 - 10 = 118.
  for (int c = 32; c < 127; ++c) {
    allPrintable += static_cast<char>(c);
    if (c < '0' || c > '9') allButDigits += static_cast<char>(c);
  }
  const Case cases[] = {
      {"single characters", "019", "019", 3},
      {"a range", "1-2", "12", 2},
      {"letters", "TtFf", "FTft", 4},
      {"inverted range", "^0-9", allButDigits, 118},
      {"empty", "", "", 0},
      {"circumflex alone: everything", "^", allPrintable, 128},
      {"circumflex later is a member", "a^", "^a", 2},
      {"reversed range is empty", "9-0", "", 0},
      {"trailing dash is a member", "a-", "-a", 2},
      {"leading dash is a member", "-a", "-a", 2},
      {"escaped dash does not make a range", "a\\-c", "-ac", 3},
      {"escaped character cannot start a range", "\\a-c", "-ac", 3},
      {"backslash before the range end is skipped", "0-\\9", digits, 10},
      {"escaped backslash", "\\\\", "\\", 1},
      {"lone backslash at the end", "a\\", "a", 1},
      {"two ranges", "a-cx-z", "abcxyz", 6},
      {"range up to a high code stops at 127", "~-\xFF", "~", 2},
      {"high code alone is ignored", "\x80\xE9", "", 0},
      {"range from a high code is empty", "\xF0-\xFF", "", 0},
      {"inverted high code removes nothing", "^\xE9", allPrintable, 128},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    CharClass set;
    set.compile(t.text);
    EXPECT_EQ(printableMembers(set), t.members);
    // The count shows what the string cannot: "~" up to a high code prints only "~" but has 2
    // members, 126 and 127.
    EXPECT_EQ(set.count(), t.count);
  }
}

TEST(CharClass, HighCodesAreNeverMembers) {
  CharClass set;
  set.compile("^");
  for (int c = 128; c < 256; ++c) EXPECT_FALSE(set.contains(static_cast<uint8_t>(c))) << c;
  // The set is already full, so a count still at 128 shows that the high code was dropped and did
  // not disturb another bit.
  set.add(0xE9);
  EXPECT_EQ(set.count(), 128);
}

TEST(CharClass, CompileReplacesTheOldContents) {
  CharClass set;
  set.compile("a-z");
  // Without the clearing at the start of compile(), the letters of the first text would still be
  // members.
  set.compile("0");
  EXPECT_EQ(printableMembers(set), "0");
}

}  // namespace
}  // namespace quillon
