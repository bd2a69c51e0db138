/*
 * Runs File against real files, each test in its own TemporaryDirectory: opening present and
 * absent paths in the different modes, reading and writing at explicit offsets, moving ownership,
 * and locking within and between processes. Calls return 0 or an errno value, which the tests
 * compare directly. The FileFaults tests install a FaultPlan through ScopedFileFaults, and the
 * operations it selects then fail with an errno value until the scope ends.
 */
#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"

namespace quillon {
namespace {

TEST(File, OpenModes) {
  TemporaryDirectory tmp;
  const std::string existing = tmp / "OLD.TXT";
  ASSERT_EQ(rewriteFile(existing, "old data"), 0);
  ASSERT_EQ(createDirectory(tmp / "SUB"), 0);
  // Links planted under names a new file is to take: to a file, to nothing.
  ASSERT_EQ(rewriteFile(tmp / "VICTIM", "victim"), 0);
  ASSERT_EQ(symlink((tmp / "VICTIM").c_str(), (tmp / "LINK").c_str()), 0);
  ASSERT_EQ(symlink((tmp / "GONE").c_str(), (tmp / "DANGLING").c_str()), 0);
  // Rows run in order against the same files, so the kCreateTruncate row, which empties OLD.TXT,
  // must come after the rows that expect "old data".
  struct Case {
    std::string path;
    OpenMode mode;
    int result;
    const char* contentAfter;  // null: not checked
  } cases[] = {
      {tmp / "MISSING", OpenMode::kRead, ENOENT, nullptr},
      {tmp / "MISSING", OpenMode::kReadWrite, ENOENT, nullptr},
      {existing, OpenMode::kRead, 0, "old data"},
      {tmp / "old.txt", OpenMode::kReadWrite, 0, "old data"},  // any letter case
      {existing, OpenMode::kCreateNew, EEXIST, "old data"},
      {tmp / "NEW.TXT", OpenMode::kCreateNew, 0, ""},
      {existing, OpenMode::kCreateTruncate, 0, ""},
      {tmp / "SUB", OpenMode::kRead, EISDIR, nullptr},
      {tmp / "NODIR/X", OpenMode::kCreateNew, ENOENT, nullptr},
      {tmp / "LINK", OpenMode::kCreateNew, EEXIST, "victim"},
      {tmp / "DANGLING", OpenMode::kCreateNew, EEXIST, nullptr},
  };
  for (const Case& t : cases) {
    File f;
    EXPECT_EQ(f.open(t.path, t.mode), t.result) << t.path;
    EXPECT_EQ(f.isOpen(), t.result == 0) << t.path;
    f.close();
    if (t.contentAfter) {
      EXPECT_EQ(fileContent(t.path), t.contentAfter) << t.path;
    }
  }
  EXPECT_FALSE(isFile(tmp / "GONE")) << "a dangling link was followed";
}

TEST(File, PositionedReadWriteSizeTruncate) {
  TemporaryDirectory tmp;
  File f;
  ASSERT_EQ(f.open(tmp / "DATA.BIN", OpenMode::kCreateNew), 0);
  ASSERT_EQ(f.write(0, "hello", 5), 0);
  ASSERT_EQ(f.write(8, "XY", 2), 0);  // leaves a hole of zeros
  uint64_t size = 0;
  ASSERT_EQ(f.size(&size), 0);
  EXPECT_EQ(size, 10u);

  char buffer[16] = {};
  size_t got = 0;
  ASSERT_EQ(f.read(3, buffer, 7, &got), 0);
  EXPECT_EQ(got, 7u);
  // Offset 3 yields "lo", the zeros of bytes 5 to 7, then "XY". The explicit length 7 matters:
  // without it the expected string would end at the first zero byte.
  EXPECT_EQ(std::string(buffer, got), std::string("lo\0\0\0XY", 7));
  ASSERT_EQ(f.read(8, buffer, 16, &got), 0);  // short only at the end
  EXPECT_EQ(got, 2u);
  ASSERT_EQ(f.read(100, buffer, 16, &got), 0);
  EXPECT_EQ(got, 0u);

  ASSERT_EQ(f.truncate(4), 0);
  ASSERT_EQ(f.sync(), 0);
  ASSERT_EQ(f.size(&size), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(f.close(), 0);
  EXPECT_EQ(f.close(), 0);  // closing twice is harmless
  EXPECT_EQ(fileContent(tmp / "DATA.BIN"), "hell");
}

TEST(File, MoveTransfersOwnership) {
  TemporaryDirectory tmp;
  File a;
  ASSERT_EQ(a.open(tmp / "M", OpenMode::kCreateNew), 0);
  File b = std::move(a);
  EXPECT_FALSE(a.isOpen());
  ASSERT_TRUE(b.isOpen());
  EXPECT_EQ(b.write(0, "m", 1), 0);
  File c;
  // The path must travel with the open file, through construction and assignment alike.
  c = std::move(b);
  EXPECT_TRUE(c.isOpen());
  EXPECT_EQ(c.path(), tmp / "M");
}

TEST(File, ExclusiveLockIsRefusedToOthers) {
  TemporaryDirectory tmp;
  const std::string path = tmp / "TABLE.DBF";
  ASSERT_EQ(rewriteFile(path, "x"), 0);
  File first;
  ASSERT_EQ(first.open(path, OpenMode::kReadWrite), 0);
  ASSERT_EQ(first.lockExclusive(), 0);

  File second;  // another open of the same file in this process
  ASSERT_EQ(second.open(path, OpenMode::kRead), 0);
  // The lock belongs to one open of the file, not to the process, so a second open here conflicts
  // too.
  EXPECT_EQ(second.lockExclusive(), EWOULDBLOCK);

  // Another process is refused at once, without waiting.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child needs its own open: what it inherited through fork shares the parent's open file
    // descriptions.
    File f;
    int rc = f.open(path, OpenMode::kReadWrite) == 0 && f.lockExclusive() == EWOULDBLOCK ? 0 : 1;
    // _exit skips destructors, so the child does not destroy tmp, which the parent still uses; the
    // exit code carries the verdict.
    _exit(rc);
  }
  int status = 0;
  // Waiting also ends the child's inherited copy of `first`, which could otherwise keep that open
  // file alive after first.close().
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  ASSERT_EQ(first.close(), 0);  // closing releases the lock
  EXPECT_EQ(second.lockExclusive(), 0);
  EXPECT_EQ(second.unlock(), 0);
}

TEST(FileFaults, WritesFailPastTheBudget) {
  TemporaryDirectory tmp;
  FaultPlan plan;
  plan.failWritesAfter(7);
  ScopedFileFaults scope(&plan);
  File f;
  ASSERT_EQ(f.open(tmp / "FULL", OpenMode::kCreateNew), 0);
  EXPECT_EQ(f.write(0, "abcd", 4), 0);
  EXPECT_EQ(f.write(4, "efgh", 4), ENOSPC);  // three bytes fit
  EXPECT_EQ(f.write(8, "ij", 2), ENOSPC);    // nothing more fits
  uint64_t size = 0;
  ASSERT_EQ(f.size(&size), 0);
  // 4 + 3 bytes: a write that returns ENOSPC may still have stored the part that fit.
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(plan.failures(), 2);
}

TEST(FileFaults, NthOperationAndFilter) {
  TemporaryDirectory tmp;
  FaultPlan plan;
  // Only operations on matching paths count, so the two syncs of OTHER do not use up the plan. The
  // second sync of TARGET fails, and the third works again because the fault fires once.
  plan.failNth(FileOp::kSync, 2, EIO).onlyPaths("TARGET");
  ScopedFileFaults scope(&plan);
  File other, target;
  ASSERT_EQ(other.open(tmp / "OTHER", OpenMode::kCreateNew), 0);
  ASSERT_EQ(target.open(tmp / "TARGET", OpenMode::kCreateNew), 0);
  EXPECT_EQ(other.sync(), 0);  // not watched
  EXPECT_EQ(other.sync(), 0);
  EXPECT_EQ(target.sync(), 0);
  EXPECT_EQ(target.sync(), EIO);
  EXPECT_EQ(target.sync(), 0);
}

TEST(FileFaults, CrashStopsEverythingAfterThePoint) {
  TemporaryDirectory tmp;
  FaultPlan plan;
  plan.crashAfter(2);
  File f;
  {
    ScopedFileFaults scope(&plan);
    ASSERT_EQ(f.open(tmp / "C", OpenMode::kCreateNew), 0);  // 1: create
    EXPECT_EQ(f.write(0, "ab", 2), 0);                      // 2: write
    EXPECT_FALSE(plan.crashed());
    EXPECT_EQ(f.write(2, "cd", 2), EIO);
    EXPECT_EQ(f.truncate(0), EIO);
    EXPECT_EQ(removeFile(tmp / "C"), EIO);
    EXPECT_TRUE(plan.crashed());
  }
  EXPECT_EQ(fileFaults(), nullptr);  // the scope put the previous hook back
  f.close();
  // The refused write, truncate and remove must all have left the file as it was after operation
  // 2.
  EXPECT_EQ(fileContent(tmp / "C"), "ab");
}

}  // namespace
}  // namespace quillon
