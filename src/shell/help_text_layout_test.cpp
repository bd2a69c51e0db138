/*
 * Checks layoutHelpText on its own, with no window: each test passes in a text, an area and a
 * starting colour, then looks at the runs, the row count, the truncation flag and the final colour
 * that come back. The draw helper turns the runs into rows of characters and matching rows of
 * colour digits, so that expectations read like a screen, and it checks on the way that the runs
 * stay inside the area. The cases go from word breaks and escapes to colours, the splitting of
 * runs and the stop at the last row.
 */
#include "shell/help_text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/cell.h"

namespace quillon {
namespace {

// The layout drawn into rows of text (blanks where nothing was put, trailing
// blanks dropped) and the colour of each character.
struct Drawn {
  std::vector<std::string> rows;
  std::vector<std::string> colours;  // one hex digit per column, '.' for none
};

Drawn draw(const HelpTextLayout& layout, int16_t width, int16_t height) {
  Drawn d{std::vector<std::string>(static_cast<size_t>(height), std::string(width, ' ')),
          std::vector<std::string>(static_cast<size_t>(height), std::string(width, '.'))};
  for (const HelpTextRun& run : layout.runs) {
    EXPECT_GE(run.row, 0);
    EXPECT_LT(run.row, height);
    EXPECT_LE(run.column + static_cast<int>(run.text.size()), width) << "a run crosses the edge";
    EXPECT_FALSE(run.text.empty());
    EXPECT_LE(run.text.size(), kMaxRun);
    for (size_t i = 0; i < run.text.size(); ++i) {
      d.rows[run.row][run.column + i] = run.text[i];
      // The low four bits of the attribute pick the digit, so attribute 12 is drawn as 'C' and 7
      // as '7'.
      d.colours[run.row][run.column + i] = "0123456789ABCDEF"[run.attribute & 15];
    }
  }
  // For a row of blanks find_last_not_of answers npos, and npos + 1 wraps to 0, so the whole row
  // is erased. The loop after this drops empty rows at the bottom only, which keeps an empty line
  // between paragraphs.
  for (std::string& r : d.rows) r.erase(r.find_last_not_of(' ') + 1);
  while (!d.rows.empty() && d.rows.back().empty()) d.rows.pop_back();
  return d;
}

using Rows = std::vector<std::string>;

TEST(HelpTextLayoutTest, WordsLinesAndEscapes) {
  struct Case {
    const char* name;
    // In these literals "\\n" is a backslash and an n, the escape for a forced new line, while
    // "\n" is a real line feed and only separates words.
    std::string text;
    int16_t width;
    Rows expected;
  } cases[] = {
      {"a forced new line", "one\\ntwo", 20, {"one", "two"}},
      {"an empty line between paragraphs", "one\\n\\ntwo", 20, {"one", "", "two"}},
      {"line feeds are word breaks", "one\ntwo\tthree\r\nfour", 40, {"one two three four"}},
      {"wrap at the edge", "aaaa bbbb cccc", 10, {"aaaa bbbb", "cccc"}},
      {"a word that just fits", "aaaa bbbbb", 10, {"aaaa bbbbb"}},
      {"one more character does not", "aaaa bbbbbb", 10, {"aaaa", "bbbbbb"}},
      {"a word longer than a line is broken", "ab cdefghijklmno", 5, {"ab", "cdefg", "hijkl", "mno"}},
      {"no blank at the start of a line", "aaaaa bbb", 5, {"aaaaa", "bbb"}},
      {"blanks after a forced new line are dropped", "a\\n   b", 10, {"a", "b"}},
      {"escaped blanks are kept", "a\\n\\ \\ b", 10, {"a", "  b"}},
      {"escaped characters are literal", "C:\\\\DATA \\q\\\\", 20, {"C:\\DATA q\\"}},
      {"colour escapes take no room", "\\4abcd\\7 \\Eefgh", 9, {"abcd efgh"}},
      {"the fit test leaves colours out", "aaaa \\4bbbb\\7", 9, {"aaaa bbbb"}},
      {"a lone backslash at the end", "abc\\", 10, {"abc"}},
      {"only a backslash", "\\", 10, {}},
      {"empty", "", 10, {}},
      {"only breaks", "  \n \\n ", 10, {}},
  };
  for (const Case& c : cases) {
    // Ten rows are more than any case needs, so a set truncated flag is an error here and rowsUsed
    // must equal the expected rows.
    const HelpTextLayout layout = layoutHelpText(c.text, c.width, 10, attr::LightGrey);
    EXPECT_EQ(draw(layout, c.width, 10).rows, c.expected) << c.name;
    EXPECT_FALSE(layout.truncated) << c.name;
    EXPECT_EQ(layout.rowsUsed, static_cast<int16_t>(c.expected.size())) << c.name;
  }
}

TEST(HelpTextLayoutTest, ColoursStartInTheAreaColourAndTheLastOneStays) {
  HelpTextLayout layout = layoutHelpText("plain \\4red\\7 grey", 40, 3, attr::LightGrey);
  Drawn d = draw(layout, 40, 3);
  EXPECT_EQ(d.rows[0], "plain red grey");
  // "plain " fills six columns in 7, "red" three in 4, and the blank with "grey" five in 7: 14
  // digits.
  EXPECT_EQ(d.colours[0].substr(0, 14), "77777744477777");
  EXPECT_EQ(layout.finalAttribute, attr::LightGrey);

  layout = layoutHelpText("x \\cwarning", 40, 3, attr::LightGrey);
  EXPECT_EQ(layout.finalAttribute, 12) << "lower-case hex digits choose colours too";
  EXPECT_EQ(draw(layout, 40, 3).colours[0].substr(0, 9), "77CCCCCCC");

  layout = layoutHelpText("none", 40, 3, attr::Yellow);
  EXPECT_EQ(layout.finalAttribute, attr::Yellow);
  EXPECT_EQ(draw(layout, 40, 3).colours[0].substr(0, 4), "EEEE");
}

TEST(HelpTextLayoutTest, RunsEndAtColourChangesTheEdgeAndEightyCharacters) {
  HelpTextLayout layout = layoutHelpText("ab\\7cd\\4ef", 40, 3, attr::LightGrey);
  ASSERT_EQ(layout.runs.size(), 2u) << "choosing the colour in effect ends no run";
  EXPECT_EQ(layout.runs[0].text, "abcd");
  EXPECT_EQ(layout.runs[1].text, "ef");
  EXPECT_EQ(layout.runs[1].column, 4);

  // At width 200 the edge plays no part, so only the length limit splits the 100 characters, into
  // 80 and 20.
  layout = layoutHelpText(std::string(100, 'x'), 200, 1, attr::LightGrey);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[0].text.size(), 80u);
  EXPECT_EQ(layout.runs[1].column, 80);

  layout = layoutHelpText("abcdefgh", 5, 3, attr::LightGrey);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[1].row, 1);
  EXPECT_EQ(layout.runs[1].column, 0);
}

TEST(HelpTextLayoutTest, TheLayoutStopsAtTheLastRow) {
  HelpTextLayout layout = layoutHelpText("one two three four", 5, 2, attr::LightGrey);
  EXPECT_EQ(draw(layout, 5, 2).rows, (Rows{"one", "two"}));
  EXPECT_TRUE(layout.truncated);
  EXPECT_EQ(layout.rowsUsed, 2);

  layout = layoutHelpText("one\\ntwo\\n\\n  ", 5, 2, attr::LightGrey);
  EXPECT_FALSE(layout.truncated) << "new lines with nothing after them are not text";

  // A megabyte: a page is laid out and the rest left alone.
  std::string big;
  // Each round adds 13 characters, so 1,300,000 of them come before the unbroken word of z, and
  // the 22 rows are full long before either ends.
  for (int i = 0; i < 100000; ++i) big += "word\\n\\4more ";
  big += std::string(1 << 20, 'z');
  layout = layoutHelpText(big, 74, 22, attr::LightGrey);
  EXPECT_TRUE(layout.truncated);
  EXPECT_EQ(layout.rowsUsed, 22);

  std::string newLines;
  // Forty thousand is beyond 32,767, the largest int16_t, so a row number of that type could not
  // count all these lines.
  for (int i = 0; i < 40000; ++i) newLines += "\\n";
  layout = layoutHelpText(newLines + "x", 10, 22, attr::LightGrey);
  EXPECT_TRUE(layout.truncated) << "forty thousand new lines";

  // No character fits in a width of zero, so there are no runs, yet the x counts as text left out.
  layout = layoutHelpText("x", 0, 5, attr::LightGrey);
  EXPECT_TRUE(layout.runs.empty());
  EXPECT_TRUE(layout.truncated);
}

}  // namespace
}  // namespace quillon
