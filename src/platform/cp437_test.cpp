/*
 * Checks the code page 437 tables in both directions and the choice of glyph for each kind of
 * locale. Tables of hand-picked codes pin exact values, and loops over all 256 codes check rules
 * that a table edit could break elsewhere.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace quillon {
namespace {

TEST(Cp437, UnicodeFormsOfEveryRange) {
  struct Case {
    uint8_t code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x0D, U'♪'},
      {0x10, U'►'}, {0x1A, U'→'}, {0x1B, U'←'}, {0x1F, U'▼'},
      {0x20, U' '}, {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'},
      {0x80, U'Ç'}, {0x81, U'ü'}, {0x8E, U'Ä'}, {0x9B, U'¢'}, {0x9E, U'₧'}, {0x9F, U'ƒ'},
      {0xA4, U'ñ'}, {0xA9, U'⌐'}, {0xAF, U'»'},
      {0xB0, U'░'}, {0xB1, U'▒'}, {0xB2, U'▓'}, {0xB3, U'│'}, {0xBA, U'║'}, {0xBF, U'┐'},
      {0xC0, U'└'}, {0xC4, U'─'}, {0xC5, U'┼'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xCE, U'╬'},
      {0xD5, U'╒'}, {0xD6, U'╓'}, {0xD9, U'┘'}, {0xDA, U'┌'}, {0xDB, U'█'}, {0xDF, U'▀'},
      {0xE0, U'α'}, {0xE1, U'ß'}, {0xE6, U'µ'}, {0xEE, U'ε'}, {0xEF, U'∩'},
      {0xF0, U'≡'}, {0xF8, U'°'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFD, U'²'}, {0xFE, U'■'},
      {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    // The cast to int matters: a uint8_t would be streamed as a raw character instead of a number.
    EXPECT_EQ(cp437ToUnicode(c.code), c.unicode) << "code 0x" << std::hex << int(c.code);
  }
}

TEST(Cp437, FrameCornersOfAllFourStyles) {
  // The corner table of the frame styles: single, single/double, double/single, double.
  const uint8_t corners[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xD6, 0xB7, 0xD3, 0xBD,
                             0xD5, 0xB8, 0xD4, 0xBE, 0xC9, 0xBB, 0xC8, 0xBC};
  const char32_t expected[] = {U'┌', U'┐', U'└', U'┘', U'╓', U'╖', U'╙', U'╜',
                               U'╒', U'╕', U'╘', U'╛', U'╔', U'╗', U'╚', U'╝'};
  for (size_t i = 0; i < std::size(corners); ++i) {
    // Each style takes four entries in the order top left, top right, bottom left, bottom right.
    // Index 6 in a failure message is thus style 6 / 4 = 1, corner 6 % 4 = 2: the bottom left of
    // single/double.
    EXPECT_EQ(cp437ToUnicode(corners[i]), expected[i]) << "corner " << i;
  }
}

TEST(Cp437, EveryCodeShowsAsAPrintableCharacter) {
  for (int c = 0; c < 256; ++c) {
    char32_t u = cp437ToUnicode(static_cast<uint8_t>(c));
    // A control character would act on the terminal instead of showing.
    EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << "code " << c;
  }
}

TEST(Cp437, RoundTripIsUniqueExceptTheBlankNul) {
  std::set<char32_t> seen;
  // Starts at 1 because 0x00 and 0x20 both show as U+0020, which would fail the uniqueness check.
  for (int c = 1; c < 256; ++c) {
    char32_t u = cp437ToUnicode(static_cast<uint8_t>(c));
    // insert() reports false in second when an earlier code already gave the same character, which
    // would make the reverse lookup ambiguous.
    EXPECT_TRUE(seen.insert(u).second) << "code " << c << " shares U+" << std::hex << static_cast<uint32_t>(u);
    EXPECT_EQ(unicodeToCp437(u), c);
  }
  EXPECT_EQ(unicodeToCp437(U' '), 0x20);
  EXPECT_EQ(unicodeToCp437(U'€'), -1);
  // The table holds U+263A for code 0x01, not the control character itself, so U+0001 has no code.
  EXPECT_EQ(unicodeToCp437(0x0001), -1);
}

TEST(Cp437, Utf8LocaleDrawsUnicode) {
  for (int c = 0; c < 256; ++c) {
    Glyph g = glyphFor(static_cast<uint8_t>(c), true);
    EXPECT_EQ(g.kind, Glyph::Kind::Unicode);
    // Plain ASCII codes are included: with a UTF-8 locale they too are reported as Unicode, not as
    // Ascii.
    EXPECT_EQ(g.value, cp437ToUnicode(static_cast<uint8_t>(c)));
  }
}

TEST(Cp437, OtherLocalesDrawFramesWithTheLineDrawingSet) {
  struct Case {
    uint8_t code;
    char letter;
  };
  const Case cases[] = {
      {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},
      {0xDA, 'l'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xD9, 'j'},
      {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'},
      {0xD6, 'l'}, {0xB7, 'k'}, {0xD3, 'm'}, {0xBD, 'j'},
      {0xD5, 'l'}, {0xB8, 'k'}, {0xD4, 'm'}, {0xBE, 'j'},
      {0xC3, 't'}, {0xB4, 'u'}, {0xC1, 'v'}, {0xC2, 'w'}, {0xC5, 'n'}, {0xCE, 'n'},
      {0xB1, 'a'}, {0xDB, '0'},
  };
  // Single, double and mixed frames share letters, so 0xC4 and 0xCD both expect 'q'.
  for (const Case& c : cases) {
    Glyph g = glyphFor(c.code, false);
    EXPECT_EQ(g.kind, Glyph::Kind::LineDrawing) << "code 0x" << std::hex << int(c.code);
    EXPECT_EQ(g.value, static_cast<char32_t>(c.letter)) << "code 0x" << std::hex << int(c.code);
  }
}

TEST(Cp437, OtherLocalesShowPlainAsciiForTheRest) {
  struct Case {
    uint8_t code;
    char ascii;
  };
  const Case cases[] = {
      {0x00, ' '}, {'A', 'A'}, {' ', ' '}, {'~', '~'}, {0x82, 'e'}, {0x8E, 'A'},
      {0xA4, 'n'}, {0xE1, 'B'}, {0xFF, ' '}, {0x10, '>'}, {0x1E, '^'}, {0x7F, '^'},
  };
  for (const Case& c : cases) {
    Glyph g = glyphFor(c.code, false);
    EXPECT_EQ(g.kind, Glyph::Kind::Ascii) << "code 0x" << std::hex << int(c.code);
    EXPECT_EQ(g.value, static_cast<char32_t>(c.ascii)) << "code 0x" << std::hex << int(c.code);
  }
  for (int c = 0; c < 256; ++c) {
    Glyph g = glyphFor(static_cast<uint8_t>(c), false);
    // Line-drawing values are skipped because they are letters for the terminal to translate. The
    // rest must stay within 0x20-0x7E, which guards the substitute strings against an unprintable
    // entry.
    if (g.kind == Glyph::Kind::Ascii) {
      EXPECT_TRUE(g.value >= 0x20 && g.value < 0x7F) << "code " << c;
    }
  }
}

}  // namespace
}  // namespace quillon
