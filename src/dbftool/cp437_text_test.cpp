/*
 * Checks the conversion in both directions: all 256 byte values survive the round trip, control
 * codes and screen glyphs map as promised, and text that is malformed or outside the code page is
 * refused with a reason.
 */
#include "dbftool/cp437_text.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Cp437Text, EveryByteComesBackAsItWas) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  std::string back, why;
  ASSERT_TRUE(utf8ToCp437(cp437ToUtf8(all), &back, &why)) << why;
  EXPECT_EQ(back, all);
}

TEST(Cp437Text, ControlCodesStayControlCodesAndHighBytesBecomeLetters) {
  EXPECT_EQ(cp437ToUtf8("a\r\nb\tc"), "a\r\nb\tc");
  EXPECT_EQ(cp437ToUtf8("m\x81ller"), "m\u00fcller");
  EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
}

TEST(Cp437Text, ScreenGlyphsOfControlCodesReadAsThoseCodes) {
  std::string back, why;
  ASSERT_TRUE(utf8ToCp437("\u263A\u2302", &back, &why));
  // The smiling face is the glyph of code 0x01 and the house that of 0x7F.
  EXPECT_EQ(back, "\x01\x7F");
}

TEST(Cp437Text, RefusesWhatTheCodePageCannotHold) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"price \u20AC5", "U+20AC"},            // euro sign: not in code page 437
      {"\xF0\x9F\x98\x80", "U+1F600"},         // emoji
      {"ab\x80", "invalid UTF-8"},             // lone continuation byte
      {"\xC3", "invalid UTF-8"},               // cut short
      {"\xE2\x82", "invalid UTF-8"},           // cut short
      {"\xC0\xA0", "invalid UTF-8"},           // overlong blank
      {"\xED\xA0\x80", "invalid UTF-8"},       // surrogate
      {"\xFF", "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    std::string back, why;
    EXPECT_FALSE(utf8ToCp437(c.text, &back, &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
  }
}

}  // namespace
}  // namespace quillon
