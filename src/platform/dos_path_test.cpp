/*
 * Tests the path mapping at three levels: text and environment alone, lookup against real files in
 * a temporary directory, and extension replacement on plain strings. Scoped environment settings
 * choose where each drive points, so the results do not depend on the user's own drives.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/scoped_env_test_support.h"

namespace quillon {
namespace {

// Creates an empty file for the lookups to find. A failed ASSERT leaves only this helper, and the
// calling test carries on.
void touch(const std::string& hostPath) {
  File f;
  ASSERT_EQ(f.openHost(hostPath, OpenMode::kCreateTruncate), 0) << hostPath;
}

TEST(DosPath, MapsDrivesAndBackslashes) {
  // The trailing slash is deliberate: the expected paths show that it is dropped before the rest
  // is joined on.
  ScopedEnv c("QUILLON_DRIVE_C", "/srv/dos/c/");
  // With no variable of its own, D: has to fall back to the XDG directory set below.
  ScopedEnv d("QUILLON_DRIVE_D", nullptr);
  ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:", "/srv/dos/c"},
      {"C:\\", "/srv/dos/c"},
      {"c:\\", "/srv/dos/c"},
      {"C:\\DIR\\NAME.INI", "/srv/dos/c/DIR/NAME.INI"},
      {"C:NAME.INI", "/srv/dos/c/NAME.INI"},
      {"C:DIR\\SUB\\", "/srv/dos/c/DIR/SUB/"},
      {"D:\\AUTOEXEC.BAT", "/xdg/quillon/drive_d/AUTOEXEC.BAT"},
      {"d:", "/xdg/quillon/drive_d"},
      {"/usr/share/quillon/QUILLON.INI", "/usr/share/quillon/QUILLON.INI"},
      {"relative/name.txt", "relative/name.txt"},
      {"DATA\\CARDS.DBF", "DATA/CARDS.DBF"},
      {"", ""},
      {"1:\\X", "1:/X"},  // not a drive letter
  };
  // Nothing here needs to exist, as mapDosPath() never looks at the disk.
  for (const Case& t : cases) EXPECT_EQ(mapDosPath(t.in), t.out) << t.in;
}

TEST(DosPath, DriveDirectoryDefaults) {
  // Stays unset for the first two blocks, since a mapped drive would hide the defaults under test.
  ScopedEnv e("QUILLON_DRIVE_E", nullptr);
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/ann");
    // The directory name has the drive letter in lower case, so 'E' here and 'e' below both end in
    // drive_e.
    EXPECT_EQ(driveDirectory('E'), "/home/ann/.local/share/quillon/drive_e");
  }
  {
    // A relative XDG_DATA_HOME is invalid and ignored.
    ScopedEnv xdg("XDG_DATA_HOME", "not/absolute");
    ScopedEnv home("HOME", "/home/bob");
    EXPECT_EQ(driveDirectory('e'), "/home/bob/.local/share/quillon/drive_e");
  }
  {
    ScopedEnv empty("QUILLON_DRIVE_E", "");  // empty counts as unset
    ScopedEnv xdg("XDG_DATA_HOME", "/data/");
    EXPECT_EQ(driveDirectory('E'), "/data/quillon/drive_e");
  }
}

TEST(DosPath, CaseInsensitiveLookup) {
  TemporaryDirectory tmp;
  ASSERT_FALSE(tmp.path().empty());
  ASSERT_EQ(createDirectory(tmp / "Data"), 0);
  touch(tmp / "Data/Cards.DBF");
  // These pairs differ only by case and need a case-sensitive file system. Upper case sorts first
  // in byte order ('B' is 0x42, 'b' is 0x62), so "Both" finds "BOTH" and "MIXED" finds "MiXeD".
  touch(tmp / "Data/both");
  touch(tmp / "Data/BOTH");
  touch(tmp / "Data/mIxEd");
  touch(tmp / "Data/MiXeD");
  const std::string d = tmp.path();
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {d + "/Data/Cards.DBF", d + "/Data/Cards.DBF"},      // exact
      {d + "/DATA/CARDS.dbf", d + "/Data/Cards.DBF"},      // every component
      {d + "\\data\\cards.dbf", d + "/Data/Cards.DBF"},    // DOS separators
      {d + "/data/both", d + "/Data/both"},                // exact spelling wins
      {d + "/data/Both", d + "/Data/BOTH"},                // first in byte order
      {d + "/data/MIXED", d + "/Data/MiXeD"},              // first in byte order
      {d + "/data/New.Dbf", d + "/Data/New.Dbf"},          // new file as written
      {d + "/data/NoDir/X.DBF", d + "/Data/NoDir/X.DBF"},  // rest as written
      {d + "/data/./cards.dbf", d + "/Data/./Cards.DBF"},
      {d + "/data/", d + "/Data/"},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(hostPath(t.in), t.out) << t.in;
    // Resolving twice must change nothing. Paths that exist return early the second time, while
    // new names are walked again and again find no match.
    EXPECT_EQ(hostPath(hostPath(t.in)), hostPath(t.in)) << t.in;
  }
}

TEST(DosPath, LookupThroughDriveAndRelative) {
  TemporaryDirectory tmp;
  ASSERT_EQ(createDirectory(tmp / "Dir"), 0);
  touch(tmp / "Dir/Profile.Ini");
  ScopedEnv q("QUILLON_DRIVE_Q", tmp.path().c_str());
  EXPECT_EQ(hostPath("Q:\\DIR\\PROFILE.INI"), tmp / "Dir/Profile.Ini");
  EXPECT_EQ(hostPath("q:dir\\profile.ini"), tmp / "Dir/Profile.Ini");
  // A bare drive root gives the mapped directory itself, with no slash added.
  EXPECT_EQ(hostPath("Q:\\"), tmp.path());

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // A relative path is looked up from the current directory, so the test has to move there. The
  // directory belongs to the whole process and is restored at the end for the tests that follow.
  ASSERT_EQ(chdir(tmp.path().c_str()), 0);
  EXPECT_EQ(hostPath("DIR\\PROFILE.INI"), "Dir/Profile.Ini");
  // The known directory takes its real spelling, while the missing file keeps the one given.
  EXPECT_EQ(hostPath("dir/new.ini"), "Dir/new.ini");
  ASSERT_EQ(chdir(cwd), 0);
}

TEST(DosPath, ReplaceExtension) {
  struct Case {
    const char* path;
    const char* ext;
    const char* out;
  } cases[] = {
      {"C:\\DIR\\NAME.INI", "bak", "C:\\DIR\\NAME.bak"},
      {"NAME", "bak", "NAME.bak"},
      {"NAME.", "bak", "NAME.bak"},
      {"a.tar.gz", "bak", "a.tar.bak"},
      {"C:\\DIR.OLD\\NAME", "bak", "C:\\DIR.OLD\\NAME.bak"},  // dot in a directory
      {"/opt/app.d/quillon", "INI", "/opt/app.d/quillon.INI"},
      {"/opt/app.d/quillon.exe", "INI", "/opt/app.d/quillon.INI"},
      {"C:.X", "INI", "C:.X.INI"},  // leading dot of the file name
      {"C:NAME.EXE", "INI", "C:NAME.INI"},
      {"/home/ann/.quillonrc", "bak", "/home/ann/.quillonrc.bak"},
      {"", "bak", ".bak"},
  };
  // The cases turn on which dot counts: only the last one, and only after the first character of
  // the file name. "NAME." already has its dot and gets no second one.
  for (const Case& t : cases) EXPECT_EQ(replaceExtension(t.path, t.ext), t.out) << t.path;
}

}  // namespace
}  // namespace quillon
