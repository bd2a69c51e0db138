/*
 * Checks that a target keeps its old content until commit(), that abandoned files vanish, and how
 * links at the target are treated. The last test goes through the functions built for writing
 * whole files and plants links under their temporary names while they run. Directory listings are
 * used throughout to find temporary files left behind.
 */
#include "platform/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/link_planter_test_support.h"
#include "platform/text_file.h"

namespace quillon {
namespace {

// Leaves out only "." and "..", so the hidden temporary files are listed too.
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  return names;
}

// readlink() adds no NUL, so the length comes from its result. A path that is not a link gives -1
// and therefore false.
bool isLinkTo(const std::string& path, const std::string& target) {
  char buffer[4096];
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
  return n > 0 && std::string(buffer, static_cast<size_t>(n)) == target;
}

TEST(AtomicFile, TargetChangesOnlyAtCommit) {
  TemporaryDirectory tmp;
  const std::string target = tmp / "NAMES.LST";
  ASSERT_EQ(rewriteFile(target, "old"), 0);
  {
    AtomicFile file;
    ASSERT_EQ(file.create(tmp / "names.lst"), 0);  // found by any spelling
    EXPECT_EQ(file.target(), target);
    const std::string temporary = file.temporaryPath();
    // rfind() with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(temporary.rfind(tmp.path() + "/.NAMES.LST.", 0), 0u) << temporary;
    EXPECT_EQ(temporary.substr(temporary.size() - 4), ".tmp");
    ASSERT_EQ(file.write("new "), 0);
    ASSERT_EQ(file.write("text"), 0);
    EXPECT_EQ(fileContent(target), "old");
    EXPECT_EQ(fileContent(temporary), "new text");
    ASSERT_EQ(file.commit(), 0);
    EXPECT_EQ(fileContent(target), "new text");
  }
  // The temporary name is gone: the rename used it up, and the destructor had nothing more to do.
  EXPECT_EQ(entries(tmp.path()), std::vector<std::string>{"NAMES.LST"});

  // Given up: by discard() or by the destructor, the target untouched.
  {
    AtomicFile file;
    ASSERT_EQ(file.create(target), 0);
    ASSERT_EQ(file.write("abandoned"), 0);
  }
  {
    AtomicFile file;
    ASSERT_EQ(file.create(target), 0);
    file.discard();
    EXPECT_FALSE(file.isOpen());
    // discard() has closed the file, so commit() refuses before it touches the target.
    EXPECT_EQ(file.commit(), EBADF);
  }
  EXPECT_EQ(fileContent(target), "new text");
  EXPECT_EQ(entries(tmp.path()).size(), 1u);
}

TEST(AtomicFile, FreshNamesEvenForLongTargets) {
  TemporaryDirectory tmp;
  // Uncut, the temporary name would need 250 + 22 = 272 bytes, more than the 255 a file name may
  // have.
  const std::string target = tmp / std::string(250, 'n');
  AtomicFile a;
  AtomicFile b;
  ASSERT_EQ(a.create(target), 0);  // the stem is cut to leave room in the name
  // Two writers may be at work on one target at once, each with its own file. This one is never
  // committed and is removed when b goes out of scope.
  ASSERT_EQ(b.create(target), 0);
  EXPECT_NE(a.temporaryPath(), b.temporaryPath());
  ASSERT_EQ(a.write("a"), 0);
  ASSERT_EQ(a.commit(), 0);
  EXPECT_EQ(fileContent(target), "a");
}

TEST(AtomicFile, LinkAtTheTargetWrittenThroughOrReplaced) {
  TemporaryDirectory tmp;
  ASSERT_EQ(createDirectory(tmp / "REAL"), 0);
  const std::string real = tmp / "REAL/PROFILE.INI";
  ASSERT_EQ(rewriteFile(real, "old"), 0);
  // Differs from the 0644 that a new file gets under the usual umask of 022, so finding 0640 later
  // shows that the mode was copied.
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  const std::string link = tmp / "LINK.INI";
  // Link and file lie in different directories, so the temporary file's path tells which of the
  // two create() is working on.
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);

  AtomicFile through;
  ASSERT_EQ(through.create(link), 0);
  EXPECT_EQ(through.temporaryPath().rfind(tmp.path() + "/REAL/.PROFILE.INI.", 0), 0u)
      << "made beside the real file";
  ASSERT_EQ(through.write("through"), 0);
  ASSERT_EQ(through.commit(), 0);
  EXPECT_TRUE(isLinkTo(link, real));
  EXPECT_EQ(fileContent(real), "through");
  struct stat st{};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  AtomicFile replacing;
  // Now the link itself is the target: it becomes a regular file, and the file it named keeps the
  // text written through it before.
  ASSERT_EQ(replacing.create(link, TargetLink::kReplace), 0);
  ASSERT_EQ(replacing.write("replaced"), 0);
  ASSERT_EQ(replacing.commit(), 0);
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(fileContent(link), "replaced");
  EXPECT_EQ(fileContent(real), "through");

  // A dangling link is replaced: nothing is created where it points.
  ASSERT_EQ(symlink((tmp / "GONE").c_str(), (tmp / "DANGLING").c_str()), 0);
  ASSERT_EQ(rewriteFile(tmp / "DANGLING", "x"), 0);
  EXPECT_FALSE(isFile(tmp / "GONE"));
  EXPECT_EQ(fileContent(tmp / "DANGLING"), "x");

  AtomicFile directory;
  EXPECT_EQ(directory.create(tmp / "REAL"), EISDIR);
  // Only a drive's own directory is created when missing; an ordinary missing parent is an error.
  EXPECT_EQ(directory.create(tmp / "NODIR/X"), ENOENT);
}

// Every way the programs write a whole file, against a link planted under
// the name of the new file at the moment it is created.
struct Writer {
  const char* name;
  // tmp is passed along for copyFile, which reads its source from there.
  std::function<int(const TemporaryDirectory& tmp, const std::string& target)> write;
};

const Writer kWriters[] = {
    {"rewriteFile", [](const TemporaryDirectory&, const std::string& target) {
       return rewriteFile(target, "new");
     }},
    {"copyFile", [](const TemporaryDirectory& tmp, const std::string& target) {
       return copyFile(tmp / "SOURCE", target);
     }},
    {"TextWriter", [](const TemporaryDirectory&, const std::string& target) {
       TextWriter writer;
       if (int e = writer.create(target)) return e;
       writer.write("new");
       return writer.finish();
     }},
};

TEST(AtomicFile, PlantedLinksAreNeverFollowed) {
  for (const Writer& w : kWriters) {
    // One or three taken names are fewer than the 16 tries, so the write succeeds in the end. -1
    // plants without limit and uses up every try.
    for (int times : {1, 3, -1}) {
      SCOPED_TRACE(std::string(w.name) + " links planted: " + std::to_string(times));
      TemporaryDirectory tmp;
      ASSERT_EQ(createDirectory(tmp / "SHARED"), 0);
      const std::string victim = tmp / "VICTIM";
      const std::string target = tmp / "SHARED/TARGET";
      ASSERT_EQ(rewriteFile(victim, "secret"), 0);
      ASSERT_EQ(rewriteFile(tmp / "SOURCE", "new"), 0);
      ASSERT_EQ(rewriteFile(target, "old"), 0);

      // Set up after the files above, so that their creation is not disturbed. Victim and source
      // lie outside SHARED, which keeps them out of the count of entries below.
      LinkPlanter planter(tmp / "SHARED", victim, times);
      int result;
      {
        ScopedFileFaults scope(&planter);
        result = w.write(tmp, target);
      }
      // Without a planted link the checks that follow would pass and prove nothing.
      ASSERT_FALSE(planter.planted().empty());
      EXPECT_EQ(fileContent(victim), "secret");
      for (const std::string& planted : planter.planted()) {
        // The links must still be there and unchanged: a taken name is left alone, not removed or
        // overwritten.
        EXPECT_TRUE(isLinkTo(planted, victim)) << planted;
      }
      if (times < 0) {
        // Someone takes every fresh name: the write fails, nothing changes.
        EXPECT_EQ(result, EEXIST);
        EXPECT_EQ(fileContent(target), "old");
      } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(fileContent(target), "new");
        EXPECT_EQ(static_cast<int>(planter.planted().size()), times);
        // The planted links and the target, for example 3 + 1 = 4; one more would be a temporary
        // file left behind.
        EXPECT_EQ(entries(tmp / "SHARED").size(), static_cast<size_t>(times) + 1);
      }
    }
  }
}

}  // namespace
}  // namespace quillon
