/*
 * Checks the reports by what appears on the screen. Where a test scripts a key, it does so before
 * the call, because the call returns only once the box is closed. The snapshots taken meanwhile
 * are counted, one for a box, and searched for the expected text.
 */
#include "profile/report_profile_error.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/keys.h"
#include "profile/profile.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

class ReportProfileErrorTest : public DialogTest {
 protected:
  // The reports take no screen argument but ask runningScreen(), so one must be set before a test
  // body runs.
  ReportProfileErrorTest() { setRunningScreen(&screen_); }
  Screen screen_;
};

TEST_F(ReportProfileErrorTest, ShowsTheTextInAnOkBoxOverTheRunningScreen) {
  keys_.push(key::Enter);
  reportProfileError("/ann/QUILLON.INI", "DATA", "MILES", "Null entry");

  // ASSERT rather than EXPECT, because front() needs at least one snapshot.
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  const DisplaySnapshot& shown = snapshots_.snapshots.front();
  const std::string text =
      "File=\"/ann/QUILLON.INI\", Section=\"DATA\", Entry=\"MILES\", Null entry";
  EXPECT_TRUE(shown.contains(text));
  EXPECT_TRUE(shown.contains("Profile Error"));
  EXPECT_TRUE(shown.contains("[  Ok  ]"));
  EXPECT_FALSE(shown.contains("Cancel"));
  EXPECT_TRUE(keys_.empty()) << "Enter on Ok closes the report";
}

TEST_F(ReportProfileErrorTest, MissingSectionNamesAnEmptyEntry) {
  keys_.push(key::Esc);
  reportProfileError("QUILLON.INI", "DATA", nullptr, "Missing section");
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots.front().contains(
      "File=\"QUILLON.INI\", Section=\"DATA\", Entry=\"\", Missing section"));
}

TEST_F(ReportProfileErrorTest, UnreadLinesAreToldInOneBoxAndOnlyWhenThereAreSome) {
  TemporaryDirectory tmp;
  const std::string file = tmp / "Q.INI";
  ASSERT_EQ(rewriteFile(file, "[S]\r\nA=1\r\n# note\r\nJUNK\r\n"), 0);
  Profile odd(file.c_str());
  reportUnreadProfileLines(odd, file.c_str());
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains("Profile Error"));
  // Lines count from 1, so the first unread one is "# note", after [S] and A=1.
  EXPECT_TRUE(snapshots_.snapshots[0].contains("Line=3"));

  ASSERT_EQ(rewriteFile(file, "[S]\r\nA=1\r\n"), 0);
  Profile sound(file.c_str());
  reportUnreadProfileLines(sound, file.c_str());
  // The count still includes the box shown for odd, so 1 means that the second report added none.
  EXPECT_EQ(snapshots_.snapshots.size(), 1u) << "no box for a profile read whole";
}

}  // namespace
}  // namespace quillon
