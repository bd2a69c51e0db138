/*
 * Runs the directory step on the fixture's drive and checks the codes, the directories made and
 * the "Creating directory" lines on the screen. The screen text also serves as the record of the
 * order of creation. Failures are a table in which each row gets a drive of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "install/install_steps.h"
#include "install/install_test_support.h"

namespace quillon {
namespace {

using SetupSubdirsTest = InstallTest;

// B lies inside A, so the run succeeds only if the lines are taken in file order. The comment line
// and the key without a value must not create anything or stop the loop.
TEST_F(SetupSubdirsTest, CreatesTheTargetAndItsSubdirectoriesInFileOrder) {
  useProfile(
      "[SUBDIRS]\n"
      "A=DATA\n"
      "B=DATA\\HELP\n"
      "; a comment line\n"
      "EMPTY=\n"
      "C=SCRIPTS\n");
  ASSERT_EQ(SetupSubdirs(ui(), context_), 0);
  EXPECT_TRUE(isDirectory(target() + "/DATA/HELP"));
  EXPECT_TRUE(isDirectory(target() + "/SCRIPTS"));
  // The blanks after the name tie this to the line of the target itself; without them the line for
  // C:\ZOZUZAV\DATA would match too.
  EXPECT_TRUE(screenShows("Creating directory C:\\ZOZUZAV   "));
  EXPECT_TRUE(screenShows("Creating directory C:\\ZOZUZAV\\DATA\\HELP"));
  const std::string text = screenText();
  EXPECT_LT(text.find("ZOZUZAV\\DATA "), text.find("ZOZUZAV\\DATA\\HELP"));
  EXPECT_LT(text.find("ZOZUZAV\\DATA\\HELP"), text.find("ZOZUZAV\\SCRIPTS"));
  expectAllAnswersUsed();
}

TEST_F(SetupSubdirsTest, ExistingDirectoriesAreTakenSilentlyWhateverTheirCase) {
  useProfile("[SUBDIRS]\nA=DATA\n");
  ASSERT_EQ(createDirectory(drive() + "/zozuzav"), 0);
  ASSERT_EQ(createDirectory(drive() + "/zozuzav/data"), 0);
  EXPECT_EQ(SetupSubdirs(ui(), context_), 0);
  EXPECT_FALSE(screenShows("Creating"));
  // Asks the host directly, where case counts: the lower-case directory must not have gained an
  // upper-case twin.
  EXPECT_NE(::access((drive() + "/ZOZUZAV").c_str(), F_OK), 0) << "a second directory was made";
}

TEST_F(SetupSubdirsTest, Failures) {
  struct Case {
    const char* what;
    const char* profile;
    const char* fileInTheWay;  // relative to the drive, or null
    int16_t code;
    const char* created;        // relative to the drive, or null
  };
  // Code 11 is kSectionMissing, 1 kFileInTheWay and 6 kCannotMakeDirectory. In the last row the
  // target is made, then DATA\HELP fails because DATA does not exist; the target stays.
  const Case cases[] = {
      {"no section", "[FILES]\nA=X\n", nullptr, 11, nullptr},
      {"file named like the target", "[SUBDIRS]\nA=DATA\n", "ZOZUZAV", 1, nullptr},
      {"file named like a subdirectory", "[SUBDIRS]\nA=DATA\nB=MORE\n", "ZOZUZAV/DATA", 1, nullptr},
      {"parent not listed first", "[SUBDIRS]\nA=DATA\\HELP\nB=MORE\n", nullptr, 6, "ZOZUZAV"},
  };
  for (const Case& c : cases) {
    FreshDrive fresh;
    if (c.fileInTheWay != nullptr) {
      // A file below the target needs the target directory first; "ZOZUZAV" alone goes straight
      // into the drive.
      if (std::string(c.fileInTheWay).find('/') != std::string::npos) {
        ASSERT_EQ(createDirectory(fresh / "ZOZUZAV"), 0);
      }
      writeFile(fresh / c.fileInTheWay, "x");
    }
    useProfile(c.profile);
    EXPECT_EQ(SetupSubdirs(ui(), context_), c.code) << c.what;
    if (c.created != nullptr) {
      EXPECT_TRUE(isDirectory(fresh / c.created)) << c.what;
    }
    // MORE is listed after the entry that fails, so finding it would mean that the loop had not
    // stopped.
    EXPECT_FALSE(isDirectory(fresh / "ZOZUZAV/MORE")) << c.what << ": went on after the failure";
  }
  EXPECT_FALSE(isDirectory(target())) << "the section check comes first";
}

TEST_F(SetupSubdirsTest, ATargetAtTheDriveRootIsTheDriveDirectoryItself) {
  useProfile("[SUBDIRS]\nA=DATA\n");
  // Without a trailing backslash, since the step adds one itself: "C:" and DATA become "C:\DATA".
  context_.targetDirectory = "C:";
  EXPECT_EQ(SetupSubdirs(ui(), context_), 0);
  EXPECT_TRUE(isDirectory(drive() + "/DATA"));
  EXPECT_FALSE(screenShows("Creating directory C:  ")) << "the drive itself exists";
  EXPECT_TRUE(screenShows("Creating directory C:\\DATA"));
}

TEST_F(SetupSubdirsTest, APathLongerThan143CharactersIsRefused) {
  const std::string name(143 - 11, 'N');  // "C:\ZOZUZAV\" + name: 143 characters
  // A is exactly 143 characters long and is created; B has 144 and is refused. What was made
  // before a failure is not taken back.
  useProfile("[SUBDIRS]\nA=" + name + "\nB=" + name + "X\n");
  EXPECT_EQ(SetupSubdirs(ui(), context_), install_code::kPathTooLong);
  EXPECT_TRUE(isDirectory(target() + "/" + name));
  EXPECT_FALSE(isDirectory(target() + "/" + name + "X"));
  EXPECT_TRUE(screenShows("Error: path longer than 143 characters"));
}

}  // namespace
}  // namespace quillon
