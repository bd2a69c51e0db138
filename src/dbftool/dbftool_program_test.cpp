// The dbftool program itself: standard streams, exit statuses, a pipeline.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dbftool/dbftool_test_support.h"
#include "platform/file_system.h"

// Handed to posix_spawn so that the program runs with the test's own environment.
extern char** environ;

namespace quillon::testing {
namespace {

struct ProgramRun {
  // Stays -1 when the program could not be started, and is set to -1 when a signal ended it, so
  // neither can pass for an exit status.
  int status = -1;
  std::string out, err;
};

// Runs the program with `input` on its standard input and its standard
// output into `output` (a file of the folder unless it is given).
ProgramRun run(const TemporaryDirectory& dir, std::vector<std::string> args, const std::string& input = "",
               const std::string& output = "") {
  // Files stand in for pipes: the test need not feed the input and drain two outputs at the same
  // time, which could block both sides.
  writeBytes(dir / "stdin", input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, (dir / "stdin").c_str(), O_RDONLY, 0);
  const std::string out = output.empty() ? dir / "stdout" : output;
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  args.insert(args.begin(), DBFTOOL_PROGRAM);
  std::vector<char*> argv;
  // argv points into the strings of args, so the program's name has to be inserted before this
  // loop; a later insert could move them. The closing null is what posix_spawn expects.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ProgramRun r;
  if (posix_spawn(&pid, DBFTOOL_PROGRAM, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // Output sent to a given path such as /dev/full is not read back, and r.out stays empty.
  if (output.empty()) r.out = readBytes(dir / "stdout");
  r.err = readBytes(dir / "stderr");
  return r;
}

TEST(DbftoolProgram, ExitStatusesAndAPipeline) {
  TemporaryDirectory dir("dbftool-program");
  const std::string t = dir / "CARDS.DBF";
  ProgramRun created = run(dir, {"create", t, "COMPANY:C:30", "NOTES:M", "--tag", "CARD1=UPPER(COMPANY)"});
  ASSERT_EQ(created.status, 0) << created.err;
  const std::string csv =
      "COMPANY,NOTES\r\nZebra & Co,\"Call \"\"Mo\"\"\r\nat 9\"\r\n\u00c5berg AB,\r\nacme,\r\n";
  ProgramRun imported = run(dir, {"import", t}, csv);
  EXPECT_EQ(imported.status, 0) << imported.err;
  ProgramRun exported = run(dir, {"export", t, "--tag", "CARD1"});
  EXPECT_EQ(exported.status, 0);
  // UPPER() in the key brings acme to the front, although a lower-case a sorts after Z as a byte.
  // The Å is the single byte 0x8F in the table, above every ASCII letter, so that row comes last.
  EXPECT_EQ(exported.out,
            "COMPANY,NOTES\r\nacme,\r\nZebra & Co,\"Call \"\"Mo\"\"\r\nat 9\"\r\n\u00c5berg AB,\r\n");
  EXPECT_EQ(run(dir, {"check", t}).status, 0);

  ProgramRun refused = run(dir, {"import", t}, "COMPANY\r\n\u20ac\r\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("line 2: COMPANY: character U+20AC"), std::string::npos) << refused.err;

  std::string ntx = readBytes(dir / "CARD1.NTX");
  ntx[1024] = 2;  // the root leaf keeps 2 of its 3 keys: \x8F (Å) sorts last
  writeBytes(dir / "CARD1.NTX", ntx);
  ProgramRun damaged = run(dir, {"check", t});
  EXPECT_EQ(damaged.status, 1);
  // Record 2 is the Åberg row, second in the input but third in the leaf, so cutting the count to
  // 2 drops exactly its key.
  EXPECT_NE(damaged.out.find("CARD1: record 2 has no key"), std::string::npos) << damaged.out;

  ProgramRun usage = run(dir, {"info"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: dbftool info TABLE"), std::string::npos);
  EXPECT_EQ(run(dir, {"info", dir / "MISSING.DBF"}).status, 2);
  ProgramRun help = run(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: dbftool", 0), 0u);
}

TEST(DbftoolProgram, OutputThatCannotBeWrittenFailsTheCommand) {
  TemporaryDirectory dir("dbftool-program");
  copyFixture("deep", dir.path());
  const std::string t = dir / "DEEP.DBF";
  // The list mixes commands that read the table with both kinds of help, since even a few bytes of
  // help must be flushed before the status is decided. On /dev/full opening succeeds and writing
  // fails.
  const std::vector<std::vector<std::string>> commands = {
      {"eval", t, "CKEY"}, {"export", t}, {"info", t}, {"check", t}, {"--help"}, {"check", "--help"}};
  for (const auto& args : commands) {
    ProgramRun r = run(dir, args, "", "/dev/full");
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
    EXPECT_NE(r.err.find("writing the output failed: No space left on device"), std::string::npos)
        << args[0] << ": " << r.err;
  }
}

}  // namespace
}  // namespace quillon::testing
