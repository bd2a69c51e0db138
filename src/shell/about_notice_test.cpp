/*
 * Runs the About window on small made-up program files and compares the captured screen with the
 * expected cells. The closing key is queued before the call, which returns only when the window
 * closes.
 */
#include "shell/about_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "platform/keys.h"
#include "shell/about_trailer.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

class AboutNoticeTest : public DialogTest {
 protected:
  std::string program(const std::string& notice) {
    const std::string p = dir_ / "quillon";
    rewriteFile(p, "program image");
    if (!notice.empty()) appendAboutNotice(p, notice);
    return p;
  }
  TemporaryDirectory dir_;
  Screen screen_;
};

TEST_F(AboutNoticeTest, ShowsTheNoticeInItsWindowUntilOk) {
  keys_.push(key::Enter);
  ShowAboutNotice(&screen_, program("QUILLON 9.9\nsecond line"), "About QUILLON");

  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  const DisplaySnapshot& s = snapshots_.snapshots.front();
  // 16 x 60 at row 4, column 10, double frame.
  EXPECT_EQ(s.rows[4][10], '\xC9');
  // The opposite corner: row 4 + 16 - 1 = 19, column 10 + 60 - 1 = 69. The text starts one cell
  // inside the frame, at row 5, column 11.
  EXPECT_EQ(s.rows[19][69], '\xBC');
  EXPECT_NE(s.rows[4].find("About QUILLON"), std::string::npos);
  EXPECT_EQ(s.rows[5].substr(11, 11), "QUILLON 9.9");
  EXPECT_EQ(s.rows[6].substr(11, 11), "second line");
  EXPECT_EQ(s.attributes[5][11], 0x06);
  EXPECT_EQ(s.rows[18].substr(36, 8), "[  Ok  ]");
  EXPECT_TRUE(keys_.empty());
}

TEST_F(AboutNoticeTest, WithoutANoticeNothingIsShown) {
  // Neither path has a notice. The 13-byte "program image" ends in "mage", which read as an offset
  // lies far beyond its trailer position 9; the other file does not exist.
  for (const std::string& path : {program(""), dir_ / "missing"}) {
    ShowAboutNotice(&screen_, path, "About QUILLON");
  }
  EXPECT_TRUE(snapshots_.snapshots.empty()) << "no window waited for a key";
  EXPECT_FALSE(display_.contains("About QUILLON"));
}

}  // namespace
}  // namespace quillon
