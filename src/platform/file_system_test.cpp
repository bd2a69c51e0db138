/*
 * Runs the whole-file operations against real directories: each test builds a fresh temporary
 * tree, acts on it through program paths and checks what is then on disk. Failures are forced by a
 * FaultPlan installed for a limited scope, so that the setup before it runs on a working disk.
 * Files are often reached by another letter case or with backslashes, and directory entries are
 * counted to find leftover temporary files.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/file.h"
#include "platform/scoped_env_test_support.h"

namespace quillon {
namespace {

void setModificationTime(const std::string& path, time_t t) {
  const timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; the zeroed struct
// makes a failed stat() answer 0.
time_t modificationTime(const std::string& path) {
  struct stat st{};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mtime;
}

// Entries of a directory other than "." and "..".
int entryCount(const std::string& dir) {
  int n = 0;
  DIR* d = opendir(dir.c_str());
  // Hidden names count too, so a temporary file left behind raises the number whatever it is
  // called.
  while (const dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") ++n;
  }
  closedir(d);
  return n;
}

// Puts the process in UTC for its lifetime, so that the expected stamps do not depend on the
// machine's zone.
class UtcZone {
 public:
  UtcZone() {
    // The value is copied before setenv() below can invalidate the pointer. had_ tells an empty
    // TZ, which means UTC, from an unset one, which means the system's zone.
    if (const char* tz = getenv("TZ")) old_ = tz, had_ = true;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~UtcZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(FileSystem, Queries) {
  TemporaryDirectory tmp;
  ASSERT_EQ(createDirectory(tmp / "Sub"), 0);
  EXPECT_EQ(createDirectory(tmp / "SUB"), EEXIST);  // found by any spelling
  ASSERT_EQ(rewriteFile(tmp / "Sub/File.Txt", "12345"), 0);
  struct Case {
    std::string path;
    bool file, directory;
  } cases[] = {
      {tmp / "Sub/File.Txt", true, false},
      {tmp / "SUB\\FILE.TXT", true, false},
      {tmp / "sub", false, true},
      {tmp / "Sub/None", false, false},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(isFile(t.path), t.file) << t.path;
    EXPECT_EQ(isDirectory(t.path), t.directory) << t.path;
  }
  uint64_t size = 0;
  EXPECT_EQ(fileSize(tmp / "sub/file.txt", &size), 0);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(fileSize(tmp / "none", &size), ENOENT);
  // Removed under a different spelling than it was created with; the checks below show that it was
  // the same file.
  EXPECT_EQ(removeFile(tmp / "SUB/FILE.TXT"), 0);
  EXPECT_FALSE(isFile(tmp / "Sub/File.Txt"));
  EXPECT_EQ(removeFile(tmp / "Sub/File.Txt"), ENOENT);
}

TEST(FileSystem, ReadOnlyFiles) {
  TemporaryDirectory tmp;
  ASSERT_EQ(rewriteFile(tmp / "RW.TXT", "x"), 0);
  ASSERT_EQ(rewriteFile(tmp / "RO.TXT", "x"), 0);
  // No write bit for anyone, so the check holds even when the tests run as root, whom access()
  // would let write.
  ASSERT_EQ(::chmod((tmp / "RO.TXT").c_str(), 0444), 0);
  EXPECT_FALSE(isReadOnlyFile(tmp / "RW.TXT"));
  EXPECT_TRUE(isReadOnlyFile(tmp / "ro.txt"));  // found by any spelling
  EXPECT_FALSE(isReadOnlyFile(tmp / "NONE.TXT"));
  EXPECT_FALSE(isReadOnlyFile(tmp.path())) << "a directory is no file";
}

TEST(FileSystem, DosStampOfModificationTime) {
  UtcZone utc;
  TemporaryDirectory tmp;
  const std::string path = tmp / "STAMP";
  ASSERT_EQ(rewriteFile(path, ""), 0);
  // A date packs the day, the month shifted by 5 and the years since 1980 shifted by 9; a time
  // packs the seconds halved, the minutes shifted by 5 and the hours shifted by 11. So 16:20:08 is
  // 4 | 20 << 5 | 16 << 11, and 1996 is stored as 16.
  struct Case {
    time_t t;
    uint16_t date, time;
  } cases[] = {
      // 1996-03-04 16:20:08
      {825956408, 4 | 3 << 5 | 16 << 9, 4 | 20 << 5 | 16 << 11},
      // 1996-03-04 16:20:09: odd seconds are cut to the even below
      {825956409, 4 | 3 << 5 | 16 << 9, 4 | 20 << 5 | 16 << 11},
      // 1980-01-01 00:00:00, the first stamp
      {315532800, 1 | 1 << 5, 0},
      // 1970: before the range, clamped to its start
      {0, 1 | 1 << 5, 0},
      // 2024-12-31 23:59:58
      {1735689598, 31 | 12 << 5 | 44 << 9, 29 | 59 << 5 | 23 << 11},
  };
  for (const Case& c : cases) {
    setModificationTime(path, c.t);
    DosStamp stamp;
    ASSERT_EQ(fileStamp(path, &stamp), 0);
    EXPECT_EQ(stamp.date, c.date) << c.t;
    EXPECT_EQ(stamp.time, c.time) << c.t;
  }
  DosStamp stamp;
  EXPECT_EQ(fileStamp(tmp / "MISSING", &stamp), ENOENT);
}

TEST(FileSystem, RenameNeverReplaces) {
  TemporaryDirectory tmp;
  ASSERT_EQ(rewriteFile(tmp / "AUTOEXEC.BAT", "new"), 0);
  ASSERT_EQ(rewriteFile(tmp / "autoexec.000", "old backup"), 0);
  // The target exists in another letter case: refused, both untouched.
  EXPECT_EQ(renameNoReplace(tmp / "AUTOEXEC.BAT", tmp / "AUTOEXEC.000"), EEXIST);
  EXPECT_EQ(fileContent(tmp / "AUTOEXEC.BAT"), "new");
  EXPECT_EQ(fileContent(tmp / "autoexec.000"), "old backup");
  EXPECT_EQ(renameNoReplace(tmp / "AUTOEXEC.BAT", tmp / "AUTOEXEC.001"), 0);
  EXPECT_FALSE(isFile(tmp / "AUTOEXEC.BAT"));
  EXPECT_EQ(fileContent(tmp / "AUTOEXEC.001"), "new");
  EXPECT_EQ(renameNoReplace(tmp / "MISSING", tmp / "X"), ENOENT);

  EXPECT_EQ(renameReplace(tmp / "AUTOEXEC.001", tmp / "AUTOEXEC.000"), 0);
  EXPECT_EQ(fileContent(tmp / "autoexec.000"), "new");

  EXPECT_EQ(linkFile(tmp / "autoexec.000", tmp / "LINKED"), 0);
  EXPECT_EQ(fileContent(tmp / "LINKED"), "new");
  EXPECT_EQ(linkFile(tmp / "autoexec.000", tmp / "LINKED"), EEXIST);
}

TEST(FileSystem, CopyKeepsNameDataAndTime) {
  TemporaryDirectory tmp;
  ASSERT_EQ(createDirectory(tmp / "DIST"), 0);
  ASSERT_EQ(createDirectory(tmp / "TARGET"), 0);
  std::string big(200000, 'x');
  // Every seventh byte holds its own offset modulo 256, a pattern that repeats only after 1792
  // bytes. As the copy buffer of 65536 is no multiple of that, a block lost or put in the wrong
  // place changes the content.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i);
  ASSERT_EQ(rewriteFile(tmp / "DIST/CARD2.DBF", big), 0);
  // 0640 is not what 0666 gives under the common umask 022, so a match below means the mode was
  // copied.
  ASSERT_EQ(chmod((tmp / "DIST/CARD2.DBF").c_str(), 0640), 0);
  setModificationTime(tmp / "DIST/CARD2.DBF", 825956408);

  EXPECT_EQ(copyToDirectory(tmp / "dist\\card2.dbf", tmp / "target"), 0);
  const std::string copy = tmp / "TARGET/CARD2.DBF";  // the source's own name
  EXPECT_EQ(fileContent(copy), big);
  EXPECT_EQ(modificationTime(copy), 825956408);
  struct stat st{};
  ASSERT_EQ(stat(copy.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  DosStamp a, b;
  ASSERT_EQ(fileStamp(tmp / "DIST/CARD2.DBF", &a), 0);
  ASSERT_EQ(fileStamp(copy, &b), 0);
  EXPECT_EQ(a, b);

  // Copying again replaces the file in place; nothing else is left behind.
  ASSERT_EQ(rewriteFile(tmp / "DIST/CARD2.DBF", "short"), 0);
  EXPECT_EQ(copyToDirectory(tmp / "DIST/CARD2.DBF", tmp / "TARGET"), 0);
  EXPECT_EQ(fileContent(copy), "short");
  EXPECT_EQ(entryCount(tmp / "TARGET"), 1);

  EXPECT_NE(copyToDirectory(tmp / "DIST/MISSING.DBF", tmp / "TARGET"), 0);
  EXPECT_NE(copyToDirectory(tmp / "DIST/CARD2.DBF", tmp / "NODIR"), 0);
  // Source and target resolve to one host path, which copyFile() refuses with EINVAL before it
  // creates anything.
  EXPECT_NE(copyFile(copy, copy), 0);  // never onto itself
  EXPECT_EQ(fileContent(copy), "short");
}

TEST(FileSystem, CopyOnAFullDiskLeavesTheOldTarget) {
  TemporaryDirectory tmp;
  ASSERT_EQ(rewriteFile(tmp / "SRC", std::string(100000, 's')), 0);
  ASSERT_EQ(createDirectory(tmp / "T"), 0);
  ASSERT_EQ(rewriteFile(tmp / "T/SRC", "previous"), 0);
  FaultPlan plan;
  // 70000 lies between the first 65536-byte block and the end of the file, so the failure comes
  // only after a whole block has been accepted.
  plan.failWritesAfter(70000);
  {
    ScopedFileFaults scope(&plan);
    EXPECT_EQ(copyToDirectory(tmp / "SRC", tmp / "T"), ENOSPC);
  }
  EXPECT_EQ(fileContent(tmp / "T/SRC"), "previous");
  EXPECT_EQ(entryCount(tmp / "T"), 1);  // the temporary file is gone
}

TEST(FileSystem, RewriteReplacesWholeFiles) {
  TemporaryDirectory tmp;
  const std::string path = tmp / "NAMES.LST";
  ASSERT_EQ(rewriteFile(path, "first\r\n"), 0);
  EXPECT_EQ(fileContent(path), "first\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(rewriteFile(tmp / "names.lst", "second\r\n"), 0);  // any spelling
  EXPECT_EQ(fileContent(path), "second\r\n");
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // permissions kept
  EXPECT_EQ(entryCount(tmp.path()), 1);

  // A symbolic link stays a link; its target gets the new text.
  ASSERT_EQ(symlink(path.c_str(), (tmp / "LINK").c_str()), 0);
  ASSERT_EQ(rewriteFile(tmp / "LINK", "third"), 0);
  // lstat() looks at the link itself; stat() would follow it and report an ordinary file either
  // way.
  ASSERT_EQ(lstat((tmp / "LINK").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(fileContent(path), "third");

  ASSERT_EQ(createDirectory(tmp / "DIR"), 0);
  EXPECT_EQ(rewriteFile(tmp / "DIR", "x"), EISDIR);
  EXPECT_EQ(rewriteFile(tmp / "NODIR/X", "x"), ENOENT);
}

TEST(FileSystem, RewriteFailureAtAnyPointKeepsOldOrNew) {
  TemporaryDirectory tmp;
  const std::string path = tmp / "PROFILE.INI";
  // Different letters and lengths, so a mixed or truncated file equals neither text.
  const std::string oldText(3000, 'o');
  const std::string newText(5000, 'n');
  // A full disk after every possible byte count, and each failing operation.
  for (uint64_t budget : {0u, 1u, 2999u, 4999u}) {
    ASSERT_EQ(rewriteFile(path, oldText), 0);
    FaultPlan plan;
    plan.failWritesAfter(budget);
    {
      ScopedFileFaults scope(&plan);
      EXPECT_EQ(rewriteFile(path, newText), ENOSPC) << budget;
    }
    EXPECT_EQ(fileContent(path), oldText) << budget;
    EXPECT_EQ(entryCount(tmp.path()), 1) << budget;
  }
  for (FileOp op : {FileOp::kCreate, FileOp::kSync, FileOp::kRename}) {
    ASSERT_EQ(rewriteFile(path, oldText), 0);
    FaultPlan plan;
    // Only the first sync is failed. rewriteFile() syncs the directory after the rename, when the
    // new text would already be in place.
    plan.failNth(op, 1, EIO);
    {
      ScopedFileFaults scope(&plan);
      EXPECT_EQ(rewriteFile(path, newText), EIO);
    }
    EXPECT_EQ(fileContent(path), oldText);
    EXPECT_EQ(entryCount(tmp.path()), 1);
  }
  // A crash after each step: the file holds the old or the new text.
  bool sawNew = false;
  // Step 0 fails every operation and each round lets one more through, until a round finishes
  // before its crash point. Leftover temporary files are not counted, since cleanup fails too.
  for (int step = 0; step < 20; ++step) {
    ASSERT_EQ(rewriteFile(path, oldText), 0);
    FaultPlan plan;
    plan.crashAfter(step);
    {
      ScopedFileFaults scope(&plan);
      // The result is ignored: a crash after the rename may report an error although the new text
      // is in place.
      rewriteFile(path, newText);
    }
    const std::string now = fileContent(path);
    EXPECT_TRUE(now == oldText || now == newText) << step;
    sawNew = sawNew || now == newText;
    if (!plan.crashed()) break;  // the whole rewrite ran before the crash point
  }
  // Without this, a rewrite that never took effect would pass the loop.
  EXPECT_TRUE(sawNew);
}

TEST(FileSystem, DriveDirectoriesAreMadeWhenFirstNeeded) {
  TemporaryDirectory tmp;
  ASSERT_EQ(createDirectory(tmp / "MAPPED"), 0);
  ASSERT_EQ(rewriteFile(tmp / "AFILE", "x"), 0);
  const std::string xdg = tmp / "home/.local/share";  // none of it exists yet
  ScopedEnv data("XDG_DATA_HOME", xdg);
  ScopedEnv c("QUILLON_DRIVE_C", nullptr);
  // D names nothing and E an ordinary file; both are mapped, so both must give ENOTDIR and stay as
  // they are.
  ScopedEnv d("QUILLON_DRIVE_D", tmp / "MISSING");
  ScopedEnv e("QUILLON_DRIVE_E", tmp / "AFILE");
  ScopedEnv f("QUILLON_DRIVE_F", tmp / "MAPPED");
  ScopedEnv g("QUILLON_DRIVE_G", "");  // empty: the default
  struct Case {
    const char* path;
    int result;
    const char* problemNames;  // a word the problem must hold; null: no problem
    const char* made;          // a directory there afterwards; null: none
  } cases[] = {
      {"C:\\ZOZUZAV", 0, nullptr, "quillon/drive_c"},
      {"g:", 0, nullptr, "quillon/drive_g"},
      {"D:\\ZOZUZAV", ENOTDIR, "QUILLON_DRIVE_D", nullptr},
      {"E:\\AUTOEXEC.BAT", ENOTDIR, "QUILLON_DRIVE_E", nullptr},
      {"F:\\X", 0, nullptr, nullptr},
      {"/tmp/x", 0, nullptr, nullptr},
      {"relative\\name", 0, nullptr, nullptr},
  };
  for (const Case& t : cases) {
    std::string problem;
    EXPECT_EQ(ensureDriveDirectory(t.path, &problem), t.result) << t.path;
    if (t.problemNames) {
      EXPECT_NE(problem.find(t.problemNames), std::string::npos) << problem;
    } else {
      EXPECT_EQ(problem, "") << t.path;
    }
    if (t.made) {
      struct stat st{};
      ASSERT_EQ(stat((xdg + "/" + t.made).c_str(), &st), 0) << t.path;
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
  }
  EXPECT_FALSE(isDirectory(tmp / "MISSING")) << "a mapped drive was created";
  EXPECT_EQ(fileContent(tmp / "AFILE"), "x");

  // Creating files and directories makes the drive; looking does not.
  EXPECT_FALSE(isFile("H:\\X"));
  EXPECT_FALSE(isDirectory(xdg + "/quillon/drive_h"));
  EXPECT_EQ(rewriteFile("H:\\NOTES.TXT", "n"), 0);
  EXPECT_EQ(fileContent(xdg + "/quillon/drive_h/NOTES.TXT"), "n");
  EXPECT_EQ(createDirectory("I:\\DATA"), 0);
  EXPECT_TRUE(isDirectory(xdg + "/quillon/drive_i/DATA"));
  // Destroyed before tmp, so the file is closed by the time its directory is removed.
  File file;
  EXPECT_EQ(file.open("J:\\NEW.DBF", OpenMode::kCreateNew), 0);
  EXPECT_EQ(createDirectory("D:\\DATA"), ENOTDIR);

  // A directory that cannot be made.
  FaultPlan plan;
  // The parents exist by now, so drive_k itself is the first directory the hook is asked about.
  plan.failNth(FileOp::kMakeDirectory, 1, EACCES);
  // Declared after plan, so the hook is uninstalled before the plan it points to is destroyed.
  ScopedFileFaults scope(&plan);
  std::string problem;
  EXPECT_EQ(ensureDriveDirectory("K:\\X", &problem), EACCES);
  EXPECT_NE(problem.find("drive_k"), std::string::npos) << problem;
}

TEST(FileSystem, TemporaryDirectoryIsRemovedWithItsTree) {
  std::string kept;
  {
    TemporaryDirectory tmp("fs_test");
    kept = tmp.path();
    ASSERT_TRUE(isDirectory(kept));
    ASSERT_EQ(createDirectory(tmp / "A"), 0);
    ASSERT_EQ(rewriteFile(tmp / "A/B", "b"), 0);
    // Were the link followed, the removal would reach the root of the file system; it has to be
    // unlinked like a file.
    ASSERT_EQ(symlink("/", (tmp / "A/ROOT").c_str()), 0);  // not followed
  }
  EXPECT_FALSE(isDirectory(kept));
}

}  // namespace
}  // namespace quillon
