#include "install/profile_template.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct TemplateCase {
  const char* line;
  const char* target;
  const char* expected;
};

const TemplateCase kCases[] = {
    {"PATH=%PATH%\\CARD.DBF\n", "C:\\ZOZUZAV", "PATH=C:\\ZOZUZAV\\CARD.DBF\n"},
    {"HELP=%PATH%\\HELP.DBF;%PATH%\n", "D:\\APPS", "HELP=D:\\APPS\\HELP.DBF;D:\\APPS\n"},
    {"%PATH%%PATH%", "X:", "X:X:"},
    {"path=%path% %Path%\n", "C:\\Q", "path=%path% %Path%\n"},  // exact case only
    {"NOTHING=HERE\n", "C:\\Q", "NOTHING=HERE\n"},
    {"%PATH\n", "C:\\Q", "%PATH\n"},
    {"%%PATH%%\n", "C:\\Q", "%C:\\Q%\n"},
    {"", "C:\\Q", ""},
    // A directory that itself holds the word is inserted as it stands and
    // is not searched again.
    {"A=%PATH%;B\n", "C:\\%PATH%", "A=C:\\%PATH%;B\n"},
    {"A=%PATH%TH%\n", "C:\\%PA", "A=C:\\%PATH%\n"},
};

TEST(ProfileTemplate, ReplacesEveryPathWord) {
  for (const TemplateCase& c : kCases) {
    EXPECT_EQ(substitutePath(c.line, c.target), c.expected) << c.line;
  }
}

}  // namespace
}  // namespace quillon
