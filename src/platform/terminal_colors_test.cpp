#include "platform/terminal_colors.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillon {
namespace {

TEST(TerminalColors, ModeFromTerminalAndNoColor) {
  struct Case {
    bool hasColors;
    int count;
    const char* noColor;
    ColorMode expected;
  };
  const Case cases[] = {
      {true, 256, nullptr, ColorMode::Colors16},
      {true, 16, nullptr, ColorMode::Colors16},
      {true, 8, nullptr, ColorMode::Colors8},
      {true, 88, nullptr, ColorMode::Colors16},
      {false, 0, nullptr, ColorMode::Monochrome},
      {true, 2, nullptr, ColorMode::Monochrome},
      {true, 256, "1", ColorMode::Monochrome},
      {true, 256, "", ColorMode::Colors16},  // set but empty: ignored
      {false, 0, "1", ColorMode::Monochrome},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseColorMode(c.hasColors, c.count, c.noColor), c.expected)
        << c.hasColors << " " << c.count << " " << (c.noColor ? c.noColor : "(unset)");
  }
}

TEST(TerminalColors, PcOrderToTerminalOrder) {
  // PC: black blue green cyan red magenta brown grey; terminal: black red
  // green yellow blue magenta cyan white.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColorOf(static_cast<uint8_t>(pc)), expected[pc]) << pc;
}

TEST(TerminalColors, StyleOfEachAttributeTheInterfaceUses) {
  struct Case {
    uint8_t attribute;
    ColorMode mode;
    CellStyle expected;
  };
  const Case cases[] = {
      // Sixteen colours: exact, no bold.
      {0x07, ColorMode::Colors16, {7, false, false, false}},
      {0x09, ColorMode::Colors16, {12, false, false, false}},
      {0x0B, ColorMode::Colors16, {14, false, false, false}},
      {0x0C, ColorMode::Colors16, {9, false, false, false}},
      {0x0E, ColorMode::Colors16, {11, false, false, false}},
      {0x06, ColorMode::Colors16, {3, false, false, false}},
      {0x02, ColorMode::Colors16, {2, false, false, false}},
      // Eight colours: bright forms are bold base colours.
      {0x09, ColorMode::Colors8, {4, true, false, false}},
      {0x0E, ColorMode::Colors8, {3, true, false, false}},
      {0x03, ColorMode::Colors8, {6, false, false, false}},
      {0x0F, ColorMode::Colors8, {7, true, false, false}},
      // Monochrome: attributes in place of the colours.
      {0x07, ColorMode::Monochrome, {-1, false, false, false}},
      {0x03, ColorMode::Monochrome, {-1, false, false, false, true}},
      {0x05, ColorMode::Monochrome, {-1, false, false, false, false, true}},
      {0x0F, ColorMode::Monochrome, {-1, true, false, true}},
      {0x0B, ColorMode::Monochrome, {-1, false, false, true}},
      {0x0D, ColorMode::Monochrome, {-1, false, false, true, false, true}},
      {0x09, ColorMode::Monochrome, {-1, true, false, true}},
      {0x0E, ColorMode::Monochrome, {-1, true, false, false}},
      {0x0C, ColorMode::Monochrome, {-1, true, false, false, false, true}},
      // Bit 4 blinks in every mode; bits 5-7 never show.
      {0x17, ColorMode::Colors16, {7, false, true, false}},
      {0x1C, ColorMode::Colors8, {1, true, true, false}},
      {0x19, ColorMode::Monochrome, {-1, true, true, true}},
      {0xE9, ColorMode::Colors16, {12, false, false, false}},
      {0xE9, ColorMode::Monochrome, {-1, true, false, true}},
  };
  for (const Case& c : cases) {
    CellStyle s = styleFor(c.attribute, c.mode);
    SCOPED_TRACE(testing::Message() << "attribute 0x" << std::hex << int(c.attribute)
                                    << " mode " << int(c.mode));
    EXPECT_EQ(s.color, c.expected.color);
    EXPECT_EQ(s.bold, c.expected.bold);
    EXPECT_EQ(s.blink, c.expected.blink);
    EXPECT_EQ(s.reverse, c.expected.reverse);
    EXPECT_EQ(s.dim, c.expected.dim);
    EXPECT_EQ(s.underline, c.expected.underline);
  }
}

// What the screen tells apart by colour alone, in the groups that appear
// together: without colours every member of a group still looks different,
// on a terminal with dim and on one without (a VT100).
TEST(TerminalColors, MonochromeKeepsEveryColourDistinctionTheScreenMakes) {
  auto look = [](uint8_t attribute, bool dimShows) {
    const CellStyle s = styleFor(attribute, ColorMode::Monochrome, dimShows);
    return (s.bold ? 1 : 0) | (s.dim ? 2 : 0) | (s.underline ? 4 : 0) | (s.reverse ? 8 : 0) |
           (s.blink ? 16 : 0);
  };
  struct Group {
    const char* what;
    std::vector<uint8_t> attributes;
  };
  const Group groups[] = {
      // Rows of a record list: plain, voided, amended, each highlighted too.
      {"list markers", {0x07, 0x03, 0x05, 0x0F, 0x0B, 0x0D}},
      {"selected row of a plain list", {0x07, 0x09}},
      {"buttons: normal, focused, hot-key letter", {0x03, 0x0B, 0x0F}},
      {"dialog text, entry field, read-only field, negative number",
       {0x0B, 0x0E, 0x06, 0x0C}},
      {"focus of a plain dialog element", {0x07, 0x09}},
  };
  for (bool dimShows : {true, false}) {
    for (const Group& g : groups) {
      for (size_t i = 0; i < g.attributes.size(); ++i) {
        for (size_t j = i + 1; j < g.attributes.size(); ++j) {
          EXPECT_NE(look(g.attributes[i], dimShows), look(g.attributes[j], dimShows))
              << g.what << ": 0x" << std::hex << int(g.attributes[i]) << " and 0x"
              << int(g.attributes[j]) << (dimShows ? "" : " without dim");
        }
      }
    }
  }
  // The highlighted row is reverse whatever its kind.
  for (uint8_t row : {0x0F, 0x0B, 0x0D}) {
    EXPECT_TRUE(styleFor(row, ColorMode::Monochrome).reverse) << int(row);
  }
}

}  // namespace
}  // namespace quillon
