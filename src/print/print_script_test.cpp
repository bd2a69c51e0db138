/*
 * Runs single script lines, then whole script files, and checks the return value together with
 * what is on the page afterwards. Single lines run on a new page each, so a case cannot inherit
 * another's drawing. Script files are written by the fixture into its temporary directory and run
 * on its page of 4 lines of 20, except the faulty ones, which get a page each. Commands that are
 * well formed but fall off the page count as success.
 */
#include "print/print_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "print/print_page.h"
#include "print/print_test_support.h"

namespace quillon {
namespace {

std::vector<std::string> blankPage(size_t lines) { return std::vector<std::string>(lines, ""); }

TEST(PrintScriptLine, CommandsDrawOnThePage) {
  // Positions are column first: "@C10,2:ABCD" begins at 10 - 2 = 8 on row 2, and "@r 3,0:ABCDEF"
  // at 3 - 6 = -3, which leaves DEF. Column 11 is the last of 12, so "- 3 , 10 , 40" shows two
  // cells, and "|11,0,99" fills all four rows.
  const struct {
    const char* line;
    std::vector<std::string> page;  // 4 lines of 12
  } cases[] = {
      {"; a remark, [0,0,3,3] not drawn", blankPage(4)},
      {"", blankPage(4)},
      {"   \t ", blankPage(4)},
      {"   ; indented remark", blankPage(4)},
      {"@0,0:Hello", {"Hello", "", "", ""}},
      {"@ 3 , 1 :   padded  ", {"", "   padded", "", ""}},
      {"@C10,2:ABCD", {"", "", "        ABCD", ""}},
      {"@c10,2:ABCD", {"", "", "        ABCD", ""}},
      {"@R10,2:ABC", {"", "", "       ABC", ""}},
      {"@r 3,0:ABCDEF", {"DEF", "", "", ""}},
      {"@0,3:a;b:c", {"", "", "", "a;b:c"}},
      {"@40,0:off the page", blankPage(4)},
      {"@0,40:off the page", blankPage(4)},
      {"@0,99999:numbers beyond 16 bits", blankPage(4)},
      {"[0,0,5,2]", {"\xDA\xC4\xC4\xC4\xC4\xBF", "\xB3    \xB3", "\xC0\xC4\xC4\xC4\xC4\xD9", ""}},
      {"[ 1 , 1 , 3 , 3 ]", {"", " \xDA\xC4\xBF", " \xB3 \xB3", " \xC0\xC4\xD9"}},
      {"-1,2,5", {"", "  \xC4\xC4\xC4\xC4", "", ""}},
      {"- 3 , 10 , 40", {"", "", "", "          \xC4\xC4"}},
      {"|2,1,2", {"", "  \xB3", "  \xB3", ""}},
      {"|11,0,99", {"           \xB3", "           \xB3", "           \xB3", "           \xB3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    PrintPage page(4, 12);
    EXPECT_EQ(runScriptLine(page, c.line), 0);
    EXPECT_EQ(shownLines(page), c.page);
    EXPECT_TRUE(page.items().empty());
  }
}

TEST(PrintScriptLine, PlaceholdersAreKeptOnThePage) {
  // Column 40 is kept although the page has 12, names keep their case, and an omitted width reads
  // as 0 just like an explicit one. 79 and 11 characters are the largest width and name length
  // accepted.
  const struct {
    const char* line;
    const char* alias;
    const char* field;
    int16_t alignment, row, column, width;
  } cases[] = {
      {"$P2,1(CARD2:COMPANY:30)", "CARD2", "COMPANY", align::Plain, 1, 2, 30},
      {"$ c 40 , 3 ( card2 : company )", "card2", "company", align::Centred, 3, 40, 0},
      {"$r5,0(A:B:5)", "A", "B", align::Right, 0, 5, 5},
      {"$P0,0(ABCDEFGHIJK:F_1:79)", "ABCDEFGHIJK", "F_1", align::Plain, 0, 0, 79},
      {"$P0,0(A:B:0)", "A", "B", align::Plain, 0, 0, 0},
      {"$P0,0(A:B: 7 )", "A", "B", align::Plain, 0, 0, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    PrintPage page(4, 12);
    ASSERT_EQ(runScriptLine(page, c.line), 0);
    ASSERT_EQ(page.items().size(), 1u);
    const PrintItem& item = page.items().front();
    EXPECT_STREQ(item.alias(), c.alias);
    EXPECT_STREQ(item.field(), c.field);
    EXPECT_EQ(item.alignment(), c.alignment);
    EXPECT_EQ(item.row(), c.row);
    EXPECT_EQ(item.column(), c.column);
    EXPECT_EQ(item.width(), c.width);
    EXPECT_EQ(shownLines(page), blankPage(4));  // nothing drawn until filled
  }
}

TEST(PrintScriptLine, MalformedLinesAreErrorsAndDrawNothing) {
  // Among the faults are missing and surplus numbers, signs, missing brackets, trailing
  // characters, names of 12 letters and a width of 80. 99999 is clamped to 32767, which is still
  // too wide.
  const char* const cases[] = {
      "@P1,1:a P after the at sign", "@1,1:", "@1,1:   ", "@1 1:x", "@1,1x", "@,1:x",
      "@1,:x", "@-1,1:x", "@C:x",
      "[0,0,5,5", "[0,0,5]", "[0,0,5,5]x", "[0,0,5,5,6]", "[a,0,5,5]",
      "-1,2", "-1,2,3,4", "-a,1,2", "-1,2,3 x", "--1,2,3",
      "|1,2", "|1,2,3,4", "|1,,3",
      "$X1,1(A:B)", "$1,1(A:B)", "$P1,1(A:B:80)", "$P1,1(A:B:99999)",
      "$P1,1(ABCDEFGHIJKL:B)", "$P1,1(A:ABCDEFGHIJKL)", "$P1,1(A:B", "$P1,1A:B)",
      "$P1,1(A B:C)", "$P1,1(:B)", "$P1,1(A:)", "$P1,1(A:B:)", "$P1,1(A:B)x",
      "$P1,1(A-B:C)", "$P1(A:B)", "$P1,1(A:B:5:6)",
      "#not a command", "x", "\x01", "=1,1", "\xC4\xC4",
  };
  for (const char* line : cases) {
    SCOPED_TRACE(line);
    PrintPage page(4, 12);
    EXPECT_EQ(runScriptLine(page, line), -1);
    EXPECT_EQ(shownLines(page), blankPage(4));
    EXPECT_TRUE(page.items().empty());
  }
}

class PrintScriptFileTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir_ / name;
    // ASSERT_EQ returns without a value, so it cannot be used in a function that returns a string.
    EXPECT_EQ(rewriteFile(path, text), 0);
    return path;
  }
  TemporaryDirectory dir_{"quillon_print_script"};
  PrintPage page_{4, 20};
};

TEST_F(PrintScriptFileTest, AScriptOfRemarksAndBlankLinesDrawsNothing) {
  const std::string path = write("EMPTY.SPC", "; a label\r\n\r\n   \r\n;[0,0,3,3]\r\n");
  EXPECT_EQ(runScript(page_, path.c_str()), 0);
  EXPECT_EQ(shownLines(page_), blankPage(4));
  EXPECT_EQ(runScript(page_, write("NOTHING.SPC", "").c_str()), 0);
}

TEST_F(PrintScriptFileTest, AScriptLaysOutAPage) {
  // Order shapes the picture: Card begins at 10 - 2 = 8 and replaces part of the top edge, while
  // the vertical line starts at row 1 and so spares it, then meets the bottom edge in a junction
  // at column 10. A bare line feed and a last line with no end are read too.
  const std::string path = write("CARD.SPC",
                                 "; a card\r\n"
                                 "[0,0,19,3]\r\n"
                                 "@C10,0:Card\n"
                                 "|10,1,3\r\n"
                                 "$P1,1(CARD2:COMPANY:8)\r\n"
                                 "$R19,2(card2:phone)");  // no line end at the end
  ASSERT_EQ(runScript(page_, path.c_str()), 0);
  // The literal is split before Card because a hex escape takes every hex digit after it, and C is
  // one.
  EXPECT_EQ(shownLines(page_), (std::vector<std::string>{
                              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4" "Card\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
                              "\xB3         \xB3        \xB3",
                              "\xB3         \xB3        \xB3",
                              "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}));
  EXPECT_EQ(page_.items().size(), 2u);
}

TEST_F(PrintScriptFileTest, FaultsStopTheScriptAfterWhatCameBefore) {
  const std::string x20(20, 'x');
  // The literals with zero bytes carry an explicit length, as the constructor from a literal alone
  // would stop at the first zero. In the line of 256 characters, 5 + 250 make the first piece,
  // which draws; the one x left over is an unknown command and gives the error.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> page;  // lines 0 and 1 afterwards
  } cases[] = {
      {"a malformed line", "@0,0:before\r\n@1,1\r\n@0,1:after\r\n", {"before", ""}},
      {"an unknown command", "@0,0:before\r\n*\r\n@0,1:after\r\n", {"before", ""}},
      {"a binary file", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + "@0,0:after",
       {"", ""}},
      {"a zero byte", "@0,0:before\r\n" + std::string("\0@0,1:hidden\r\n", 14), {"before", ""}},
      {"zero bytes only", std::string(64, '\0'), {"", ""}},
      // The first 255 characters of a long line are a line of their own.
      {"a 100,000-character line",
       "@0,0:before\r\n@0,1:" + std::string(100000, 'x') + "\r\n@0,2:after\r\n",
       {"before", x20}},
      {"a line of 256 characters", "@0,0:" + std::string(251, 'x') + "\r\n", {x20, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPage page(4, 20);
    EXPECT_EQ(runScript(page, write("BAD.SPC", c.text).c_str()), -1);
    const std::vector<std::string> lines = shownLines(page);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), c.page);
    EXPECT_EQ(lines[2], "");
  }
}

TEST_F(PrintScriptFileTest, LinesOfUpTo255CharactersAreWhole) {
  // 255 characters and the line end: one line, then the next command.
  const std::string text = "@0,0:" + std::string(250, 'z') + "\r\n@0,1:next\r\n";
  ASSERT_EQ(runScript(page_, write("LONG.SPC", text).c_str()), 0);
  // The 250 characters are cut at the page's 20 columns.
  EXPECT_EQ(shownLines(page_)[0], std::string(20, 'z'));
  EXPECT_EQ(shownLines(page_)[1], "next");
}

TEST_F(PrintScriptFileTest, TextAfterCtrlZIsNotRead) {
  // The mark ends the script like the end of the file: the result is 0, and what follows it is not
  // parsed.
  ASSERT_EQ(runScript(page_, write("EOF.SPC", "@0,0:seen\r\n\x1A@0,1:not seen\r\n").c_str()), 0);
  EXPECT_EQ(shownLines(page_)[0], "seen");
  EXPECT_EQ(shownLines(page_)[1], "");
}

TEST_F(PrintScriptFileTest, FilesThatCannotBeReadAreErrors) {
  EXPECT_EQ(runScript(page_, (dir_ / "MISSING.SPC").c_str()), -1);
  EXPECT_EQ(runScript(page_, dir_.path().c_str()), -1);  // a directory
  EXPECT_EQ(runScript(page_, nullptr), -1);
  EXPECT_EQ(shownLines(page_), blankPage(4));
}

TEST_F(PrintScriptFileTest, DosNamesAreFoundWithoutRegardToCase) {
  write("label.spc", "@0,0:found\r\n");
  // The file was written in lower case, so an exact match of the name would fail with -1 on a
  // case-sensitive file system.
  ASSERT_EQ(runScript(page_, (dir_ / "LABEL.SPC").c_str()), 0);
  EXPECT_EQ(shownLines(page_)[0], "found");
}

}  // namespace
}  // namespace quillon
