/*
 * Checks the path helpers of the installer on both DOS-style and host paths: splitting, naming the
 * profile and cleaning the entered target. All cases are pure text, so the paths need not exist.
 */
#include "install/install_context.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(InstallContext, SplitsTheInstallersPath) {
  struct Case {
    const char* path;
    const char* drive;
    const char* directory;
  };
  const Case cases[] = {
      {"A:\\INSTALL.EXE", "A:", "\\"},
      {"a:\\SETUP\\INSTALL.EXE", "a:", "\\SETUP\\"},
      {"/opt/dist/install", "", "/opt/dist/"},
      {"/install", "", "/"},
      {"install", "", ""},
      {"A:INSTALL.EXE", "A:", ""},
  };
  for (const Case& c : cases) {
    // Both outputs start filled, so a part that is missing from the path must be actively cleared
    // to pass.
    std::string drive = "x", directory = "x";
    splitInstallerPath(c.path, &drive, &directory);
    EXPECT_EQ(drive, c.drive) << c.path;
    EXPECT_EQ(directory, c.directory) << c.path;
  }
}

TEST(InstallContext, NamesTheInstallProfileAfterTheInstaller) {
  EXPECT_EQ(installProfileName("A:\\INSTALL.EXE"), "A:\\INSTALL.INI");
  EXPECT_EQ(installProfileName("/opt/dist/install"), "/opt/dist/install.INI");
  // The dot belongs to a directory, so the file name still has no extension and .INI is appended
  // instead of replacing ".1/install".
  EXPECT_EQ(installProfileName("/opt/dist.1/install"), "/opt/dist.1/install.INI");
  EXPECT_EQ(installProfileName("/opt/dist/install.x"), "/opt/dist/install.INI");
}

TEST(InstallContext, CleansTheTargetAsEntered) {
  struct Case {
    const char* entered;
    const char* target;
  };
  const Case cases[] = {
      {"C:\\ZOZUZAV", "C:\\ZOZUZAV"},
      {"  D:\\APPS\\ \t", "D:\\APPS"},
      {"C:\\", "C:"},  // the drive's own directory
      {"D:\\APPS\\\\", "D:\\APPS\\"},  // only one backslash goes
      {"/home/ann/quillon/", "/home/ann/quillon"},
      {"\\", "\\"},
      {"/", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanTargetDirectory(c.entered), c.target) << c.entered;
  EXPECT_EQ(defaultTargetDirectory("C"), "C:\\ZOZUZAV");
  EXPECT_EQ(defaultTargetDirectory("D"), "D:\\ZOZUZAV");
}

}  // namespace
}  // namespace quillon
