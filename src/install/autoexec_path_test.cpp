/*
 * Pins down which lines the PATH edit accepts, what it writes and which result it reports. One
 * table runs a fixed target through the line forms, a second varies the target to compare drive
 * roots, and the last test probes the length limit from both sides. Each case calls editPathLine
 * directly on a literal line, so no file is involved.
 */
#include "install/autoexec_path.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

constexpr const char* kTarget = "C:\\ZOZUZAV";

struct LineCase {
  const char* line;
  PathLineEdit edit;
  // Null for the other results, where the output string must keep its earlier content.
  const char* changed;  // for kChanged
};

// In the changed rows only whitespace and semicolons are dropped from the end: "path c:\" keeps
// its backslash, and the stray CR goes because it counts as whitespace. "C:\ZOZUZAV\BIN" and
// "C:\ZOZUZAVX" show that whole entries are compared, so a longer path with the same beginning is
// no match.
const LineCase kLines[] = {
    {"PATH=C:\\DOS\n", PathLineEdit::kChanged, "PATH=C:\\DOS;C:\\ZOZUZAV\n"},
    {"  set path=c:\\dos;c:\\bin;  \n", PathLineEdit::kChanged, "  set path=c:\\dos;c:\\bin;C:\\ZOZUZAV\n"},
    {"\tSET PATH C:\\DOS\n", PathLineEdit::kChanged, "\tSET PATH C:\\DOS;C:\\ZOZUZAV\n"},
    {"path c:\\\n", PathLineEdit::kChanged, "path c:\\;C:\\ZOZUZAV\n"},
    {"PATH=\n", PathLineEdit::kChanged, "PATH=;C:\\ZOZUZAV\n"},
    {"PATH=;;  ; \t\n", PathLineEdit::kChanged, "PATH=;C:\\ZOZUZAV\n"},
    {"PATH=C:\\DOS\r\n", PathLineEdit::kChanged, "PATH=C:\\DOS;C:\\ZOZUZAV\n"},  // a stray CR
    {"PATH=C:\\DOS", PathLineEdit::kNoLineEnd, nullptr},  // last line without line end
    {"PATHS=C:\\DOS\n", PathLineEdit::kNotPathLine, nullptr},
    {"PATH\n", PathLineEdit::kNotPathLine, nullptr},
    {"SETPATH=C:\\DOS\n", PathLineEdit::kNotPathLine, nullptr},
    {"SET  PATH=C:\\DOS\n", PathLineEdit::kNotPathLine, nullptr},
    {"REM PATH=C:\\DOS\n", PathLineEdit::kNotPathLine, nullptr},
    {"SET TEMP=C:\\TMP\n", PathLineEdit::kNotPathLine, nullptr},
    {"\n", PathLineEdit::kNotPathLine, nullptr},
    {"", PathLineEdit::kNotPathLine, nullptr},
    // The target already there (any letter case, with or without a trailing
    // backslash, anywhere on the line): the line stays as it is.
    {"PATH=C:\\DOS;C:\\ZOZUZAV\n", PathLineEdit::kAlreadyListed, nullptr},
    {"  set path=c:\\zozuzav\\;c:\\dos  \n", PathLineEdit::kAlreadyListed, nullptr},
    {"PATH C:\\DOS; C:\\ZOZUZAV\\\\ ;\r\n", PathLineEdit::kAlreadyListed, nullptr},
    {"PATH=C:\\DOS;C:\\ZOZUZAV", PathLineEdit::kAlreadyListed, nullptr},
    {"PATH=C:\\ZOZUZAV\\BIN\n", PathLineEdit::kChanged, "PATH=C:\\ZOZUZAV\\BIN;C:\\ZOZUZAV\n"},
    {"PATH=%PATH%;C:\\ZOZUZAVX\n", PathLineEdit::kChanged, "PATH=%PATH%;C:\\ZOZUZAVX;C:\\ZOZUZAV\n"},
    {"PATHS=C:\\ZOZUZAV\n", PathLineEdit::kNotPathLine, nullptr},
};

TEST(AutoExecPathLine, LineRules) {
  for (const LineCase& c : kLines) {
    // The marker text reveals a write to the output in cases that must leave it alone.
    std::string changed = "untouched";
    EXPECT_EQ(editPathLine(c.line, kTarget, &changed), c.edit) << c.line;
    EXPECT_EQ(changed, c.changed ? c.changed : "untouched") << c.line;
  }
}

// Trailing backslashes are ignored on both sides of the comparison, so "D:" equals an entry "D:\"
// but not "D:\APPS".
TEST(AutoExecPathLine, ADriveRootTargetIsFoundWithOrWithoutItsBackslash) {
  struct Case {
    const char* target;
    const char* line;
    PathLineEdit edit;
  } cases[] = {
      {"D:", "PATH=C:\\DOS;D:\\\n", PathLineEdit::kAlreadyListed},
      {"D:", "PATH=C:\\DOS;d:\n", PathLineEdit::kAlreadyListed},
      {"D:", "PATH=C:\\DOS;D:\\APPS\n", PathLineEdit::kChanged},
      {"D:\\APPS", "PATH=d:\\apps\\\n", PathLineEdit::kAlreadyListed},
  };
  for (const Case& c : cases) {
    std::string changed;
    EXPECT_EQ(editPathLine(c.line, c.target, &changed), c.edit) << c.target << " in " << c.line;
  }
}

TEST(AutoExecPathLine, TheChangedLineMayHold511CharactersWithItsLineEnd) {
  const std::string target = "D:\\APPS";  // 7 characters
  // "PATH=" + dirs + ";" + target + "\n": 511 characters exactly.
  const std::string fits = "PATH=" + std::string(511 - 5 - 1 - 7 - 1, 'x') + "\n";
  std::string changed;
  ASSERT_EQ(editPathLine(fits, target, &changed), PathLineEdit::kChanged);
  EXPECT_EQ(changed.size(), 511u);
  // One filler character more makes the result 512 long.
  const std::string tooLong = "PATH=" + std::string(511 - 5 - 1 - 7, 'x') + "\n";
  // Emptied first, since the previous call filled it; the check below then shows that a refused
  // line writes nothing.
  changed.clear();
  EXPECT_EQ(editPathLine(tooLong, target, &changed), PathLineEdit::kTooLong);
  EXPECT_EQ(changed, "");
  // Trailing separators do not count: they are dropped before the limit applies.
  const std::string trailing = "PATH=" + std::string(511 - 5 - 1 - 7 - 1, 'x') + ";;   \n";
  EXPECT_EQ(editPathLine(trailing, target, &changed), PathLineEdit::kChanged);
}

}  // namespace
}  // namespace quillon
