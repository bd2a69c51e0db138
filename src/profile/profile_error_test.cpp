/*
 * Compares the finished report texts with literal strings, so a change of wording, punctuation or
 * order in a builder has to be made here too. The table cases run through one loop per builder and
 * include null and empty input.
 */
#include "profile/profile_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace quillon {
namespace {

// The last case passes four nulls: the labels and separators stay, and the text still ends in a
// comma and a blank because the reason is empty.
TEST(ProfileError, Text) {
  struct Case {
    const char *file, *section, *entry, *reason, *text;
  } cases[] = {
      {"C:\\QUILLON\\QUILLON.INI", "DATA", "", "Missing section",
       "File=\"C:\\QUILLON\\QUILLON.INI\", Section=\"DATA\", Entry=\"\", Missing section"},
      {"/home/ann/.config/quillon/QUILLON.INI", "DATA", "MILES", "Null entry",
       "File=\"/home/ann/.config/quillon/QUILLON.INI\", Section=\"DATA\", Entry=\"MILES\", "
       "Null entry"},
      {nullptr, nullptr, nullptr, nullptr, "File=\"\", Section=\"\", Entry=\"\", "},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(profileErrorText(t.file, t.section, t.entry, t.reason), t.text);
  }
}

TEST(ProfileError, UnreadLinesText) {
  using Why = UnreadProfileLine::Why;
  struct Case {
    // Each element gives the line number, the cause and whether it is a header. The end-mark case
    // has false there, and its wording does not depend on it.
    std::vector<UnreadProfileLine> lines;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{{12, Why::kNotALine, false}},
       "File=\"Q.INI\", Line=12, not an entry, comment or section header: kept as it stands, "
       "not used"},
      {{{3, Why::kNoBracket, true}, {9, Why::kNotALine, false}},
       "File=\"Q.INI\", Line=3, section header without \"]\": kept as it stands with its lines, "
       "not used (and 1 more line not read)"},
      {{{4, Why::kNulByte, true}, {5, Why::kNulByte, false}, {6, Why::kEndMark, false}},
       "File=\"Q.INI\", Line=4, NUL byte in the line: kept as it stands with its lines, not used "
       "(and 2 more lines not read)"},
      {{{7, Why::kEndMark, false}},
       "File=\"Q.INI\", Line=7, Ctrl-Z ends the text: what follows is kept, not read"},
  };
  for (const Case& t : cases) EXPECT_EQ(unreadLinesText("Q.INI", t.lines), t.text);
}

// The expected strings contain the C library's own strerror texts for ENOSPC and EIO, so they hold
// for a library and locale with exactly these words.
TEST(ProfileError, SaveErrorText) {
  EXPECT_EQ(profileSaveErrorText("/h/Q.INI", ENOSPC, false),
            "File=\"/h/Q.INI\", not saved: No space left on device. Settings changed now last "
            "until the program ends, unless a later change can be saved");
  EXPECT_EQ(profileSaveErrorText("Q.INI", EIO, true),
            "File=\"Q.INI\", not saved: it could not be read to its end (Input/output error), and "
            "saving it would lose the rest");
}

}  // namespace
}  // namespace quillon
