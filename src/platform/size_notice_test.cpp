#include "platform/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(SizeNotice, TooSmallBelowEightyColumnsOrTwentyFiveRows) {
  struct Case {
    int rows, columns;
    bool tooSmall;
  };
  const Case cases[] = {{25, 80, false}, {40, 120, false}, {24, 80, true},
                        {25, 79, true},  {20, 60, true},   {1, 1, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(terminalTooSmall(c.rows, c.columns), c.tooSmall) << c.rows << "x" << c.columns;
  }
}

TEST(SizeNotice, NamesBothSizesAndBreaksAtBlanksToFitTheWidth) {
  struct Case {
    int rows, columns;
    wchar_t times;
    std::vector<std::wstring> lines;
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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sizeNoticeLines(c.rows, c.columns, c.times), c.lines) << c.rows << "x" << c.columns;
  }
}

}  // namespace
}  // namespace quillon
