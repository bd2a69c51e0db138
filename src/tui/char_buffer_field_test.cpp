/*
 * Checks the field against small local buffers: what construction leaves in them, how the queries
 * answer, and where reading and writing stop. The limits are tested from both sides, with texts
 * too long for the field and with readers too small for the text, and also with no usable buffer
 * at all.
 */
#include "tui/char_buffer_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quillon {

namespace {

TEST(CharBufferField, Construction) {
  char buffer[6] = "abc";
  CharBufferField kept(201, buffer, 6, false);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(kept.elementId(), 201);
  EXPECT_EQ(kept.Length(), 5);
  EXPECT_EQ(kept.groupNumber(), -1);
  EXPECT_EQ(kept.fieldNumber(), -1);
  EXPECT_FALSE(kept.readOnly());
  EXPECT_EQ(kept.templateRef(), nullptr);
  EXPECT_EQ(kept.Decimals(), 0);
  EXPECT_TRUE(kept.isA("AbsDatField"));
  // This second field shares the buffer with the first, and its blank-fill replaces "abc" with
  // five blanks and a terminator.
  CharBufferField filled(200, buffer, 6, true);
  EXPECT_STREQ(buffer, "     ");
}

TEST(CharBufferField, Queries) {
  char buffer[4] = "";
  CharBufferField f(200, buffer, 4, false);
  EXPECT_TRUE(f.query(fieldquery::HasValue));
  EXPECT_FALSE(f.query(fieldquery::Required));
  EXPECT_FALSE(f.query(fieldquery::NotifyDialog));
  EXPECT_FALSE(f.query(fieldquery::NotifyChanges));
  f.setRequired(true);
  EXPECT_TRUE(f.query(fieldquery::Required));
  EXPECT_FALSE(f.Matches(-1, 7));  // the message's field number: -1 or the field's own
  EXPECT_TRUE(f.Matches(-1, -1));
  EXPECT_FALSE(f.Matches(0, -1));
}

TEST(CharBufferField, GetAndSetString) {
  struct Case {
    const char* name;
    int16_t size;      // of the field's buffer
    std::string set;   // SetString argument
    std::string held;  // the buffer afterwards
    int16_t getSize;   // GetString's size
    std::string got;
  };
  const Case cases[] = {
      {"fits", 6, "abc", "abc", 10, "abc"},
      {"cut to size - 1", 4, "abcdef", "abc", 10, "abc"},
      {"the reader's size limits too", 8, "abcdef", "abcdef", 3, "ab"},
      {"reading into one byte gives an empty text", 8, "abc", "abc", 1, ""},
      {"empty", 8, "", "", 8, ""},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    char buffer[16];
    // The '#' filling makes a stray write visible: the byte just past the field's size must still
    // be '#' after SetString. The array is larger than the biggest size in the table, so that byte
    // exists.
    std::memset(buffer, '#', sizeof buffer);
    CharBufferField f(200, buffer, t.size, false);
    EXPECT_EQ(f.SetString(t.set.c_str()), 0);
    EXPECT_EQ(std::string(buffer), t.held);
    EXPECT_EQ(buffer[t.size], '#');  // nothing written beyond the buffer
    char out[16];
    std::memset(out, '#', sizeof out);
    // The returned length leaves out the terminator, so a reader of size 3 gets 2 for "ab".
    EXPECT_EQ(f.GetString(out, t.getSize), static_cast<int16_t>(t.got.size()));
    EXPECT_EQ(std::string(out), t.got);
  }
}

TEST(CharBufferField, AnUnterminatedCallerBufferIsReadOnlyToItsSize) {
  // None of the five bytes is a terminator. With a field size of 4 the limit is 3, so neither 'd'
  // nor 'e' may appear in the result.
  char buffer[5] = {'a', 'b', 'c', 'd', 'e'};
  CharBufferField f(200, buffer, 4, false);
  char out[16];
  EXPECT_EQ(f.GetString(out, 16), 3);
  EXPECT_STREQ(out, "abc");
}

TEST(CharBufferField, NoBuffer) {
  // The size of 10 must not survive without a buffer, or Length() would report 9 characters.
  CharBufferField none(200, nullptr, 10, true);
  EXPECT_EQ(none.Length(), 0);
  EXPECT_EQ(none.SetString("abc"), 0);
  char out[4] = "xyz";
  // Even with nothing to read, the caller's buffer is terminated, so the old "xyz" must not
  // remain.
  EXPECT_EQ(none.GetString(out, 4), 0);
  EXPECT_STREQ(out, "");
  char buffer[2] = "q";
  // Blank-fill with size 0 must be skipped, since size - 1 would turn into a huge count for
  // memset.
  CharBufferField empty(200, buffer, 0, true);
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_STREQ(buffer, "q");
  EXPECT_EQ(none.SetString(nullptr), 0);
}

}  // namespace
}  // namespace quillon
