/*
 * Draws on small pages and compares either the cells left in the page or the bytes that printing
 * leaves in a file. Each test gets a fresh temporary directory and a null character set setting,
 * which one test overrides for the rest of its scope. Printing appends, so a test that prints
 * twice to one path either removes the file first or expects both pages in order. Comparisons
 * through shownLines expect rows without their trailing blanks, those through line() the full
 * width.
 */
#include "print/print_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/scoped_env_test_support.h"
#include "print/print_opts.h"
#include "print/print_test_support.h"

namespace quillon {
namespace {

// n copies of s.
std::string times(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class PrintPageTest : public ::testing::Test {
 protected:
  TemporaryDirectory dir_{"quillon_print_page"};
  ScopedEnv charset_{"QUILLON_PRINT_CHARSET", nullptr};
};

// The defaults amount to 66 lines of 80 columns with a margin of 4 on each side: 66 - 8 = 58 and
// 80 - 8 = 72.
TEST_F(PrintPageTest, TheDefaultPageHasFourMarginsAround58LinesOf72) {
  PrintOpts options;
  PrintPage page(options);
  EXPECT_EQ(page.lines(), 58);
  EXPECT_EQ(page.columns(), 72);
  EXPECT_FALSE(page.formFeed());
  const std::string path = dir_ / "PAGE.TXT";
  ASSERT_EQ(page.print(path.c_str()), 0);
  // The right margin narrows the page but prints nothing, so a row is 4 + 72 = 76 characters
  // before its line end, not 80.
  const std::string expected = times(4, "\r\n") +
                               times(58, std::string(4 + 72, ' ') + "\r\n") + times(4, "\r\n");
  const std::string printed = fileContent(path);
  EXPECT_EQ(printed, expected);
  size_t lineEnds = 0;
  for (size_t at = printed.find("\r\n"); at != std::string::npos; at = printed.find("\r\n", at + 2)) {
    ++lineEnds;
  }
  EXPECT_EQ(lineEnds, 66u);
  EXPECT_EQ(printed.find('\f'), std::string::npos);
}

TEST_F(PrintPageTest, PageSizesThatLeaveNoRoomPrintOnlyTheMargins) {
  // Each size loses 8 to the margins: 9 lines leave 1, 8 leave 0, and one dimension without room
  // sets both to 0. The size limit counts two extra bytes a line: 58 x 993 = 57,594 is below
  // 65,535, 91 x 993 = 90,363 is above.
  const struct {
    int16_t linesPerPage, columns;
    int16_t lines, pageColumns;
  } cases[] = {
      {66, 80, 58, 72}, {20, 80, 12, 72}, {9, 80, 1, 72},  {8, 80, 0, 0},
      {0, 80, 0, 0},    {66, 9, 58, 1},   {66, 8, 0, 0},   {66, 0, 0, 0},
      {66, 999, 58, 991},                                      // 58 x 993 bytes fit
      {99, 999, 0, 0},                                         // 91 x 993 do not
      {-5, 80, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.linesPerPage << " x " << c.columns);
    PrintOpts options;
    options.setLinesPerPage(c.linesPerPage);
    options.setColumns(c.columns);
    PrintPage page(options);
    EXPECT_EQ(page.lines(), c.lines);
    EXPECT_EQ(page.columns(), c.pageColumns);
    EXPECT_EQ(page.hasText(), c.lines > 0);
    if (page.hasText()) continue;
    // Whatever is put on it is dropped; printing gives the margins only.
    page.putText("dropped", 0, 0);
    page.box(0, 0, 3, 3);
    EXPECT_EQ(page.line(0), "");
    const std::string path = dir_ / "EMPTY.TXT";
    // All cases share one path and printing appends, so without this a second empty page would
    // leave 16 line ends instead of 8.
    removeFile(path);
    ASSERT_EQ(page.print(path.c_str()), 0);
    EXPECT_EQ(fileContent(path), times(8, "\r\n"));
  }
}

TEST_F(PrintPageTest, PutOperationsPlaceAndClipText) {
  enum Op { kPlain, kCentred, kRight, kOther };
  // Starts follow from the length: ABCDEF right-aligned at 3 begins at 3 - 6 = -3 and loses its
  // first three letters, ABC at 14 begins at 11 and keeps one. Centring halves with integer
  // division, so ABC at 6 begins at 6 - 1 = 5, and ABCDEF at 3, whose half is not less than 3,
  // begins at 0.
  const struct {
    const char* name;
    Op op;
    std::string text;
    int16_t line, column;
    std::string expected;  // line 1 of a 3 x 12 page, "" when nothing lands
  } cases[] = {
      {"plain at 0", kPlain, "ABC", 1, 0, "ABC"},
      {"plain at 3", kPlain, "ABC", 1, 3, "   ABC"},
      {"plain cut at the right edge", kPlain, "ABCDEF", 1, 9, "         ABC"},
      {"plain at the width", kPlain, "ABC", 1, 12, ""},
      {"plain beyond the width", kPlain, "ABC", 1, 40, ""},
      {"right-aligned ends before the column", kRight, "ABC", 1, 10, "       ABC"},
      {"right-aligned cut at column 0", kRight, "ABCDEF", 1, 3, "DEF"},
      {"right-aligned at 0 shows nothing", kRight, "ABC", 1, 0, ""},
      {"right-aligned past the edge", kRight, "ABC", 1, 14, "           A"},
      {"centred on 10", kCentred, "ABCD", 1, 10, "        ABCD"},
      {"centred, odd length", kCentred, "ABC", 1, 6, "     ABC"},
      {"centred, half not below the column", kCentred, "ABCDEF", 1, 3, "ABCDEF"},
      {"centred, cut at the right", kCentred, "ABCDEFGH", 1, 11, "       ABCDE"},
      {"an unknown alignment", kOther, "ABC", 1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPage page(3, 12);
    switch (c.op) {
      case kPlain: page.putText(c.text, c.line, c.column); break;
      case kCentred: page.putCentred(c.text, c.line, c.column); break;
      case kRight: page.putRight(c.text, c.line, c.column); break;
      case kOther: page.put(c.text, c.line, c.column, 'X'); break;
    }
    EXPECT_EQ(shownLines(page), (std::vector<std::string>{"", c.expected, ""}));
  }
  // Lines outside the page are dropped.
  PrintPage page(3, 12);
  for (int16_t line : {-1, 3, 100}) {
    page.putText("X", line, 0);
    page.putCentred("X", line, 5);
    page.putRight("X", line, 5);
  }
  EXPECT_EQ(shownLines(page), (std::vector<std::string>{"", "", ""}));
}

TEST_F(PrintPageTest, ABlockLandsWithItsCornerAtThePositionAndIsClipped) {
  PrintPage label(2, 4);
  label.putText("abcd", 0, 0);
  label.putText("efgh", 1, 0);
  PrintPage sheet(3, 10);
  sheet.putBlock(label, 0, 1);
  // Only columns 8 and 9 of row 2 are left for the label, so ab lands; cd and the whole second row
  // fall outside.
  sheet.putBlock(label, 2, 8);
  EXPECT_EQ(shownLines(sheet), (std::vector<std::string>{" abcd", " efgh", "        ab"}));
}

TEST_F(PrintPageTest, ClearBlanksTheLinesAndDropsThePlaceholders) {
  PrintPage page(2, 5);
  page.putText("hello", 0, 0);
  page.addItem(PrintItem("CARD2", "COMPANY", align::Plain, 0, 0, 0));
  ASSERT_EQ(page.items().size(), 1u);
  page.clear();
  EXPECT_EQ(page.line(0), "     ");
  EXPECT_TRUE(page.items().empty());
}

TEST_F(PrintPageTest, LinesCrossingLinesGiveJunctions) {
  using namespace linechar;
  // The first eight entries pair each style of line with each crossing style in both drawing
  // orders. The last four show that a junction needs a horizontal character over a vertical one or
  // the reverse: a star, or a character of the same direction, just replaces what was there.
  const struct {
    uint8_t first;   // drawn first, on row 1 or column 1
    uint8_t second;  // drawn across it
    uint8_t crossing;
  } cases[] = {
      {SingleV, SingleH, Cross},       {SingleV, DoubleH, DoubleHSingleV},
      {DoubleV, SingleH, SingleHDoubleV}, {DoubleV, DoubleH, DoubleCross},
      {SingleH, SingleV, Cross},       {SingleH, DoubleV, SingleHDoubleV},
      {DoubleH, SingleV, DoubleHSingleV}, {DoubleH, DoubleV, DoubleCross},
      {SingleV, '*', '*'},             {SingleH, '*', '*'},
      {SingleV, SingleV, SingleV},     {SingleH, SingleH, SingleH},
  };
  // The first character picks which line is drawn first; the second is drawn the other way
  // whatever it is, which is how a vertical character gets into a horizontal line.
  auto vertical = [](uint8_t ch) { return ch == SingleV || ch == DoubleV; };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.first) << " then " << int(c.second));
    PrintPage page(3, 3);
    const bool firstVertical = vertical(c.first);
    if (firstVertical) {
      page.verticalLine(1, 0, 2, c.first);
      page.horizontalLine(1, 0, 2, c.second);
    } else {
      page.horizontalLine(1, 0, 2, c.first);
      page.verticalLine(1, 0, 2, c.second);
    }
    EXPECT_EQ(page.at(1, 1), c.crossing);
    // Off the crossing each line keeps its own character.
    EXPECT_EQ(page.at(0, 1), firstVertical ? c.first : c.second);
    EXPECT_EQ(page.at(1, 0), firstVertical ? c.second : c.first);
  }
}

TEST_F(PrintPageTest, BoxesHaveCornersAndJunctionsWhereLinesCrossThem) {
  PrintPage page(5, 8);
  page.box(0, 0, 4, 6);
  // Runs one column past the box's right side at 6, so it crosses both sides; these show the full
  // cross 0xC5, since the junctions include no tees.
  page.horizontalLine(2, 0, 7);
  page.verticalLine(3, 0, 4);
  const std::vector<std::string> expected = {
      "\xDA\xC4\xC4\xC5\xC4\xC4\xBF ",
      "\xB3  \xB3  \xB3 ",
      "\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4",
      "\xB3  \xB3  \xB3 ",
      "\xC0\xC4\xC4\xC5\xC4\xC4\xD9 ",
  };
  for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(page.line(i), expected[static_cast<size_t>(i)]) << i;
  // Reversed ranges draw nothing; parts outside the page are left out.
  PrintPage other(3, 4);
  other.horizontalLine(1, 3, 0);
  other.verticalLine(1, 2, 0);
  other.box(1, 2, 5, 9);
  EXPECT_EQ(other.line(0), "    ");
  EXPECT_EQ(other.line(1), "  \xDA\xC4");
  EXPECT_EQ(other.line(2), "  \xB3 ");
}

TEST_F(PrintPageTest, PagesWithAFormFeedHaveNoMarginsAndEndInOne) {
  PrintPage page(2, 3);
  page.putText("ab\xC4", 0, 0);
  const std::string path = dir_ / "FF.TXT";
  ASSERT_EQ(page.print(path.c_str()), 0);
  EXPECT_EQ(fileContent(path), "ab\u2500\r\n   \r\n\f");
  // Hides the fixture's setting until the end of the test, and the second print is appended: the
  // file holds the UTF-8 page first, then the same page with the raw byte 0xC4.
  ScopedEnv pc("QUILLON_PRINT_CHARSET", "cp437");
  ASSERT_EQ(page.print(path.c_str()), 0);
  EXPECT_EQ(fileContent(path), "ab\u2500\r\n   \r\n\fab\xC4\r\n   \r\n\f");
}

TEST_F(PrintPageTest, PortNamesAreWrittenToThePortOtherNamesAppendedTo) {
  ScopedEnv lpt2("QUILLON_LPT2", dir_ / "port2.out");
  ScopedEnv drive("QUILLON_DRIVE_Q", dir_.path());
  PrintPage page(1, 2);
  page.putText("xy", 0, 0);
  // Order matters: list.txt must exist before Q:\LIST.TXT is printed, so that the second name
  // finds it by case. LPTLIST.TXT begins like a port name but must become a file.
  const struct {
    std::string destination;
    std::string file;  // where the page lands
  } cases[] = {
      {"lpt2", "port2.out"},     {"LPT2", "port2.out"},     {"LPT2:", "port2.out"},
      {dir_ / "list.txt", "list.txt"}, {"Q:\\LIST.TXT", "list.txt"},  // found again by case
      {"Q:\\LPTLIST.TXT", "LPTLIST.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(page.print(c.destination.c_str()), 0) << c.destination;
  EXPECT_EQ(fileContent(dir_ / "port2.out"), times(3, "xy\r\n\f"));
  EXPECT_EQ(fileContent(dir_ / "list.txt"), times(2, "xy\r\n\f"));
  EXPECT_EQ(fileContent(dir_ / "LPTLIST.TXT"), "xy\r\n\f");
}

TEST_F(PrintPageTest, DestinationsThatFailGiveMinusOne) {
  ScopedEnv lpt3("QUILLON_LPT3", nullptr);
  ScopedEnv lpt4("QUILLON_LPT4", "|false");
  PrintPage page(1, 2);
  for (const std::string& destination :
       {dir_ / "missing/LIST.TXT", std::string("LPT3"), std::string("LPT4"), dir_.path()}) {
    EXPECT_EQ(page.print(destination.c_str()), -1) << destination;
  }
  EXPECT_EQ(page.print(static_cast<const char*>(nullptr)), -1);
  FaultPlan plan;
  plan.failWritesAfter(3).onlyPaths("FULL.TXT");
  // Declared after plan, whose address it takes, so it is destroyed first and does not outlast it.
  ScopedFileFaults faults(&plan);
  EXPECT_EQ(page.print((dir_ / "FULL.TXT").c_str()), -1);
}

}  // namespace
}  // namespace quillon
