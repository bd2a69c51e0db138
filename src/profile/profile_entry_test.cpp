/*
 * Checks the line parser against a table of texts, and that an entry stores no empty text. In the
 * table a null pointer stands for a part that must be absent. The cases cover quoting, blanks
 * around the parts, missing parts and lines that are no entry at all.
 */
#include "profile/profile_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// Quotes real texts and leaves null bare, so an absent text and an empty one compare as different.
// It also keeps a null pointer from reaching the std::string constructor, which does not accept
// one.
std::string show(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }

TEST(ProfileLine, Parses) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
    const char* comment;
  } cases[] = {
      {"KEY=value", "KEY", "value", nullptr},
      {"_k9=1", "_k9", "1", nullptr},
      {"KEY \t= \tvalue   ; note", "KEY", "value", "; note"},
      {"KEY=v;c", "KEY", "v", ";c"},
      {"KEY=first second", "KEY", "first", nullptr},  // second word dropped
      {"KEY=a\tb", "KEY", "a", nullptr},
      {"KEY=\"a b\"   ; c", "KEY", "a b", "; c"},
      {"KEY='say \"hi\" now'", "KEY", "say \"hi\" now", nullptr},
      {"KEY=\"it's\"", "KEY", "it's", nullptr},
      {"KEY=\"a;b\"", "KEY", "a;b", nullptr},
      {"KEY=\"a\"junk ;c", "KEY", "a", nullptr},  // text after the value ignored
      {"KEY=\"abc ;c", "KEY", nullptr, nullptr},  // no closing quote
      {"KEY=\"\"", "KEY", nullptr, nullptr},      // empty is never stored
      {"KEY=", "KEY", nullptr, nullptr},
      {"KEY=   ", "KEY", nullptr, nullptr},
      {"KEY=;c", "KEY", nullptr, ";c"},
      {"KEY= ; c ", "KEY", nullptr, "; c"},
      {"; only a comment", nullptr, nullptr, "; only a comment"},
      {"  ;lead  ", nullptr, nullptr, ";lead"},
      {"=v ;c", nullptr, "v", ";c"},  // empty key: kept for its comment only
      {"=v", nullptr, "v", nullptr},
      {"KEY", nullptr, nullptr, nullptr},     // no "=" after the key
      {"KE-Y=v", nullptr, nullptr, nullptr},  // invalid key character
      {"KE Y=v", nullptr, nullptr, nullptr},
      {"", nullptr, nullptr, nullptr},
  };
  // The input is added to each check, since all cases share the same three lines.
  for (const Case& t : cases) {
    ProfileEntry e = parseProfileLine(t.text);
    EXPECT_EQ(show(e.key()), show(t.key)) << t.text;
    EXPECT_EQ(show(e.value()), show(t.value)) << t.text;
    EXPECT_EQ(show(e.comment()), show(t.comment)) << t.text;
  }
}

// Covers both ways a text gets in: the constructor and setValue.
TEST(ProfileEntry, EmptyTextsAreNotStored) {
  ProfileEntry e("", "", "");
  EXPECT_EQ(e.key(), nullptr);
  EXPECT_EQ(e.value(), nullptr);
  EXPECT_EQ(e.comment(), nullptr);
  e.setValue("x");
  EXPECT_STREQ(e.value(), "x");
  // A value is set before each removal, so that the null afterwards proves it was removed and not
  // merely never there.
  e.setValue("");
  EXPECT_EQ(e.value(), nullptr);
  e.setValue("y");
  e.setValue(nullptr);
  EXPECT_EQ(e.value(), nullptr);
}

}  // namespace
}  // namespace quillon
