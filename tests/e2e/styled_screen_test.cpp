// The colour capture parser the scenarios read their screens with.

#include "styled_screen.h"

#include <gtest/gtest.h>

namespace quillon::e2e {
namespace {

TEST(StyledScreen, ReadsTheAttributesAndColoursOfEachCell) {
  const StyledScreen screen(
      "\x1b[1;7mAB\x1b[0m\x1b[39m\x1b[49m \xe2\x95\x91\x1b[2mcd\x1b[0m\n"
      "\x1b[38;5;12mx\x1b[94my\x1b[39;4mz\x1b[24;31mw");
  ASSERT_EQ(screen.rows(), 2);
  // The literal is split because a hex escape takes in every hex digit after it, and c and d are
  // hex digits.
  EXPECT_EQ(screen.text(0), "AB \xe2\x95\x91" "cd");
  CellStyle style;
  bool uniform = false;
  ASSERT_TRUE(screen.styleOf("AB", style, &uniform));
  EXPECT_TRUE(uniform);
  EXPECT_EQ(style.describe(), "fg -1 bold reverse");
  ASSERT_TRUE(screen.styleOf("cd", style));
  EXPECT_EQ(style.describe(), "fg -1 dim");
  ASSERT_TRUE(screen.styleOf("\xe2\x95\x91", style));
  EXPECT_TRUE(style.plain());
  // The blank between B and the frame is not compared; the plain frame character alone makes
  // uniform false.
  ASSERT_TRUE(screen.styleOf("B \xe2\x95\x91", style, &uniform));
  EXPECT_FALSE(uniform) << "the frame is not in the bold reverse of B";
  // 38;5;12 and 94 both give colour 12; 39;4 returns to the default and underlines; 24;31 ends the
  // underline and sets colour 1.
  const char* const expected[] = {"fg 12", "fg 12", "fg -1 underline", "fg 1"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(screen.row(1)[static_cast<size_t>(c)].style.describe(), expected[c]);
  int row = -1;
  int column = -1;
  EXPECT_TRUE(screen.find("yz", row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  EXPECT_FALSE(screen.find("nowhere", row, column));
}

}  // namespace
}  // namespace quillon::e2e
