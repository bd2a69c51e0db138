#include "profile/profile_error.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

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

}  // namespace
}  // namespace quillon
