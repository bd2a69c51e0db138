#include "platform/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(SizeNotice, TooSmallBelowTheSizeTheScreenIsLaidOutFor) {
  struct Case {
    int rows, columns;
    int neededRows, neededColumns;
    bool tooSmall;
  };
  const Case cases[] = {
      {25, 80, 25, 80, false}, {40, 120, 25, 80, false}, {24, 80, 25, 80, true},
      {25, 79, 25, 80, true},  {20, 60, 25, 80, true},   {1, 1, 25, 80, true},
      // Laid out for the larger terminal it started in.
      {40, 100, 40, 100, false}, {50, 120, 40, 100, false}, {25, 80, 40, 100, true},
      {40, 99, 40, 100, true},   {39, 100, 40, 100, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalTooSmall(c.rows, c.columns, c.neededRows, c.neededColumns), c.tooSmall)
        << c.rows << "x" << c.columns << " for " << c.neededRows << "x" << c.neededColumns;
  }
}

TEST(SizeNotice, NamesBothSizesAndBreaksAtBlanksToFitTheWidth) {
  struct Case {
    int rows, columns;
    wchar_t times;
    std::vector<std::wstring> lines;
    int neededRows = 25, neededColumns = 80;
  };
  const Case cases[] = {
      {20, 79, L'×',
       {L"QUILLON needs a terminal of at least 80×25; this one is 79×20", L"",
        L"Make it larger, or press Alt-X to end the program."}},
      // Too narrow for one line: the size found starts a line of its own.
      {20, 60, L'x',
       {L"QUILLON needs a terminal of at least 80x25;", L"this one is 60x20", L"",
        L"Make it larger, or press Alt-X to end the program."}},
      {10, 30, L'×',
       {L"QUILLON needs a terminal of at", L"least 80×25;", L"this one is 30×10", L"",
        L"Make it larger, or press Alt-X", L"to end the program."}},
      // Narrower than a word: the word is cut.
      {3, 5, L'x',
       {L"QUILL", L"ON", L"needs", L"a", L"termi", L"nal", L"of at", L"least", L"80x25", L";",
        L"this", L"one", L"is", L"5x3", L"", L"Make", L"it", L"large", L"r, or", L"press",
        L"Alt-X", L"to", L"end", L"the", L"progr", L"am."}},
      // Shrunk below the larger size it started in: that size is needed.
      {25, 80, L'×',
       {L"QUILLON needs a terminal of at least 100×40, the size it started in;",
        L"this one is 80×25", L"", L"Make it larger, or press Alt-X to end the program."},
       40, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sizeNoticeLines(c.rows, c.columns, c.neededRows, c.neededColumns, c.times), c.lines)
        << c.rows << "x" << c.columns;
  }
}

}  // namespace
}  // namespace quillon
