/*
 * Checks the group file functions on literal text and paths, and the conversion between a memo
 * field's ten bytes and its block number.
 */
#include "xbase/group_file.h"

#include <gtest/gtest.h>

#include "xbase/memo_file.h"

namespace quillon {
namespace {

TEST(GroupFile, NamesSplitOnLineEndsTabsAndEndMarks) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"CARD21\r\nCARD22\r\n", {"CARD21", "CARD22"}},
      {"A\rB\rC", {"A", "B", "C"}},  // older files end names with CR only
      {"A\nB\tC\x1A", {"A", "B", "C"}},
      {"MY TAG\r\n\r\n\r\nX.IDX\r\n", {"MY TAG", "X.IDX"}},  // blanks belong to a name
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseGroupFile(c.text), c.names) << c.text;
  EXPECT_EQ(encodeGroupFile({"CHCKB1", "CHCKB11"}), "CHCKB1\r\nCHCKB11\r\n");
}

TEST(GroupFile, TagFilesLieBesideTheGroup) {
  EXPECT_EQ(tagFilePath("/d/CARD2.CGP", "CARD21", false), "/d/CARD21.NTX");
  EXPECT_EQ(tagFilePath("/d/cards.cgp", "CARD21", true), "/d/CARD21.ntx");
  // A group path without a slash gives no directory, and a name that has an extension keeps it.
  EXPECT_EQ(tagFilePath("CARD2.CGP", "OTHER.IDX", false), "OTHER.IDX");
}

// Blanks on either side of the number are ignored and an all-blank field reads as 0. A blank
// between digits, a minus sign or 9999999999 gives -1.
TEST(MemoField, BlockNumbersInTheTenBytes) {
  struct Case {
    std::string bytes;
    int64_t block;
  } cases[] = {{"         4", 4}, {"          ", 0}, {"0000000012", 12}, {"12        ", 12},
               {"  1 2     ", -1}, {"      -3  ", -1}, {"9999999999", -1}};
  for (const Case& c : cases) EXPECT_EQ(memoBlockOf(c.bytes), c.block) << c.bytes;
  EXPECT_EQ(memoFieldText(4), "         4");
  // Block 0 is written as blanks, the form that reads back as 0.
  EXPECT_EQ(memoFieldText(0), "          ");
}

}  // namespace
}  // namespace quillon
