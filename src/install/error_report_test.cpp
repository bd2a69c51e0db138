/*
 * Checks how an error code selects its message, using real files in a temporary directory. The
 * first test writes files with enough, too few, no and overlong lines and passes their paths
 * explicitly; the second relies on the default file name and the current directory.
 */
#include "install/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "install/install_test_support.h"
#include "platform/file_system.h"

namespace quillon {
namespace {

TEST(InstallErrorText, TheLineOfTheCodeOrTheDefault) {
  TemporaryDirectory dir("install-msg");
  const std::string twelve = dir / "twelve.msg";
  std::string lines;
  // Written with CR LF but expected back with a bare line feed.
  for (int n = 1; n <= 12; ++n) lines += "Message " + std::to_string(n) + "\r\n";
  ASSERT_EQ(rewriteFile(twelve, lines), 0);
  const std::string two = dir / "two.msg";
  ASSERT_EQ(rewriteFile(two, "first\nsecond"), 0);
  const std::string empty = dir / "empty.msg";
  ASSERT_EQ(rewriteFile(empty, ""), 0);
  const std::string longLine = dir / "long.msg";
  // 600 characters do not fit one piece of 511, so code 2 gives the remaining 89 with the line
  // end, and "next" would only come with code 3.
  ASSERT_EQ(rewriteFile(longLine, std::string(600, 'x') + "\nnext\n"), 0);

  struct Case {
    int16_t code;
    std::string file;
    std::string expected;
  };
  const Case cases[] = {
      {8, twelve, "Message 8\n"},
      {1, twelve, "Message 1\n"},
      {12, twelve, "Message 12\n"},
      {3, two, "second"},  // fewer lines: the last one read
      {5, empty, "Installation error 5, installation aborted"},
      {8, dir / "missing.msg", "Installation error 8, installation aborted"},
      {0, twelve, "Installation error 0, installation aborted"},
      {-1, twelve, "Installation error -1, installation aborted"},
      {1, longLine, std::string(511, 'x')},  // read in pieces of 511
      {2, longLine, std::string(89, 'x') + "\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(installErrorText(c.code, c.file), c.expected) << c.code << " " << c.file;
  }
}

TEST(InstallErrorText, FindsTheMessageFileInTheCurrentDirectoryWhateverItsCase) {
  TemporaryDirectory dir("install-msg");
  ASSERT_EQ(rewriteFile(dir / "INSTALL.MSG", "one\ntwo\nthree\n"), 0);
  // Declared after the temporary directory and therefore destroyed before it.
  ScopedCurrentDirectory inside(dir.path());
  ASSERT_TRUE(inside.changed());
  EXPECT_EQ(installErrorText(3), "three\n");
}

}  // namespace
}  // namespace quillon
