#include "profile/save_profile_setting.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/file.h"
#include "platform/file_system.h"
#include "profile/profile.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

class SaveProfileSettingTest : public DialogTest {
 protected:
  SaveProfileSettingTest() {
    setRunningScreen(&screen_);
    EXPECT_EQ(rewriteFile(file_, "[S]\r\nA=1\r\n"), 0);
    profile_ = std::make_unique<Profile>(file_.c_str());
  }
  // Saves A=value; answers whether a box was shown (the keyboard's Esc at
  // the end of its script closes it).
  bool save(const char* value, int16_t expected) {
    const size_t before = snapshots_.snapshots.size();
    EXPECT_EQ(saveProfileSetting(*profile_, "S", "A", value, file_.c_str()), expected) << value;
    return snapshots_.snapshots.size() > before;
  }
  const DisplaySnapshot& last() const { return snapshots_.snapshots.back(); }

  Screen screen_;
  TemporaryDirectory dir_;
  std::string file_ = dir_ / "Q.INI";
  std::unique_ptr<Profile> profile_;
};

TEST_F(SaveProfileSettingTest, AFailedSaveIsToldOnceAndTheNextGoodSaveWritesEverything) {
  EXPECT_FALSE(save("2", 0));
  {
    FaultPlan full;
    full.failWritesAfter(0);
    ScopedFileFaults scope(&full);
    ASSERT_TRUE(save("3", -60));
    EXPECT_TRUE(last().contains("Profile Error"));
    EXPECT_TRUE(last().contains("not saved: No space left on device"));
    EXPECT_FALSE(save("4", -60)) << "the same trouble is not told again";
  }
  EXPECT_EQ(fileContent(file_), "[S]\r\nA=2\r\n");
  EXPECT_FALSE(save("5", 0));
  EXPECT_EQ(fileContent(file_), "[S]\r\nA=5\r\n");

  // After a good save a new failure is told again: a read-only profile.
  ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
  ASSERT_TRUE(save("6", -60));
  EXPECT_TRUE(last().contains("not saved: Permission denied"));
  EXPECT_EQ(fileContent(file_), "[S]\r\nA=5\r\n");

  // A setting that cannot be made writes nothing and tells nothing.
  ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);
  const size_t shown = snapshots_.snapshots.size();
  EXPECT_EQ(saveProfileSetting(*profile_, "NONE", "A", "1", file_.c_str()), -1);
  EXPECT_EQ(snapshots_.snapshots.size(), shown);
  EXPECT_FALSE(save("7", 0));
  EXPECT_EQ(fileContent(file_), "[S]\r\nA=7\r\n");
}

}  // namespace
}  // namespace quillon
