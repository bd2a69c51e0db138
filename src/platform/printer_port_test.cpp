/*
 * Checks how port names, command texts and QUILLON_LPTn values become printer targets, and when a
 * target counts as ready. The first two tests are plain tables; the rest use a fixture that
 * narrows PATH to a temporary directory and clears ports 1 and 2, so a bare command name resolves
 * only after a test has put a script there. Mappings change through ScopedEnv objects, and each
 * lookup reads the environment as it then stands, so a test can change a mapping between two
 * calls.
 */
#include "platform/printer_port.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/scoped_env_test_support.h"

namespace quillon {
namespace {

// An executable shell script at path.
void makeScript(const std::string& path, const std::string& body = "exit 0\n") {
  // A failed ASSERT leaves only this helper, so the calling test still runs its own checks.
  ASSERT_EQ(rewriteFile(path, "#!/bin/sh\n" + body), 0);
  // The execute bit is what the lookup tests for; the script's text alone would not make it a
  // command.
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

TEST(PrinterPort, PortNumbersOfDestinationNames) {
  // A port needs one digit from 1 to 4 and then the end or a colon: LPT10 and LPTLIST.TXT show
  // that a matching start is not enough, and "LPT1 " that blanks are not trimmed.
  const struct {
    const char* name;
    int port;
  } cases[] = {
      {"LPT1", 1}, {"lpt2", 2}, {"Lpt3", 3}, {"LPT4:", 4}, {"LPT0", 0},  {"LPT5", 0},
      {"LPT", 0},  {"LPT10", 0}, {"LPTLIST.TXT", 0}, {"", 0}, {"xLPT1", 0}, {"LPT1 ", 0},
      {"C:\\LPT1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(printerPortNumber(c.name), c.port) << c.name;
}

TEST(PrinterPort, CommandWordsSplitOnBlanks) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"|lp -d office", {"lp", "-d", "office"}},
      {"|  cat \t -u  ", {"cat", "-u"}},
      {"lpr", {"lpr"}},
      {"|", {}},
      {"|   ", {}},
  };
  for (const auto& c : cases) {
    // Runs of blanks and tabs count as one separator and those at the ends add no empty words, so
    // "|  cat \t -u  " gives just two.
    const PrinterTarget t = commandTarget(c.text);
    EXPECT_EQ(t.argv, c.words) << c.text;
    EXPECT_EQ(t.kind, c.words.empty() ? PrinterTarget::Kind::kNone
                                      : PrinterTarget::Kind::kCommand)
        << c.text;
  }
}

// The members depend on their order: dir_ must exist before path_ takes its path, and it is
// destroyed after the variables that may point into it.
class PrinterPortEnv : public ::testing::Test {
 protected:
  TemporaryDirectory dir_{"quillon_lpt"};
  // Only the test's own directory on PATH: no lp unless a test puts one.
  ScopedEnv path_{"PATH", dir_.path()};
  // A mapping inherited from the caller's environment would hide the fallback to lp.
  ScopedEnv lpt1_{"QUILLON_LPT1", nullptr};
  ScopedEnv lpt2_{"QUILLON_LPT2", nullptr};
};

TEST_F(PrinterPortEnv, PortsMapThroughTheEnvironment) {
  ScopedEnv lpt2("QUILLON_LPT2", dir_ / "out.txt");
  ScopedEnv lpt3("QUILLON_LPT3", "|lpr -P office");
  PrinterTarget t = printerTarget(2);
  EXPECT_EQ(t.kind, PrinterTarget::Kind::kPath);
  EXPECT_EQ(t.path, dir_ / "out.txt");
  t = printerTarget(3);
  EXPECT_EQ(t.kind, PrinterTarget::Kind::kCommand);
  EXPECT_EQ(t.argv, (std::vector<std::string>{"lpr", "-P", "office"}));
  // Port 1 has no printer here because the fixture's PATH holds no lp; 0, 5 and -1 lie outside the
  // range and must answer kNone too.
  for (int port : {0, 1, 4, 5, -1}) {
    EXPECT_EQ(printerTarget(port).kind, PrinterTarget::Kind::kNone) << port;
  }
}

TEST_F(PrinterPortEnv, DosPathsOfPortsGoThroughTheDriveMapping) {
  ScopedEnv drive("QUILLON_DRIVE_P", dir_.path());
  // Drive P stands for the temporary directory, so only the part after "P:\" is left to be joined
  // to it.
  ScopedEnv lpt2("QUILLON_LPT2", "P:\\PRN.TXT");
  EXPECT_EQ(printerTarget(2).path, dir_ / "PRN.TXT");
}

TEST_F(PrinterPortEnv, UnmappedLpt1IsTheDefaultPrinterWhenLpExists) {
  EXPECT_EQ(printerTarget(1).kind, PrinterTarget::Kind::kNone);
  EXPECT_FALSE(printerReady(1));
  // The same port gains a printer between two calls: the lookup for lp is made each time and not
  // remembered.
  makeScript(dir_ / "lp");
  const PrinterTarget t = printerTarget(1);
  EXPECT_EQ(t.kind, PrinterTarget::Kind::kCommand);
  EXPECT_EQ(t.argv, std::vector<std::string>{"lp"});
  EXPECT_TRUE(printerReady(1));
  // Only LPT1 falls back to lp; an empty mapping counts as unset.
  EXPECT_FALSE(printerReady(2));
  ScopedEnv empty("QUILLON_LPT1", "");
  EXPECT_EQ(printerTarget(1).kind, PrinterTarget::Kind::kCommand);
}

TEST_F(PrinterPortEnv, ReadyWhenThePathCanBeWrittenOrTheCommandRuns) {
  ASSERT_EQ(rewriteFile(dir_ / "exists.txt", "x"), 0);
  ASSERT_EQ(createDirectory(dir_ / "sub"), 0);
  // Written without an execute bit, so it exists but cannot serve as a command.
  ASSERT_EQ(rewriteFile(dir_ / "plain", "not a program"), 0);
  makeScript(dir_ / "printit");
  const struct {
    std::string mapping;
    bool ready;
  } cases[] = {
      {dir_ / "exists.txt", true},
      {dir_ / "new.txt", true},              // created in a writable directory
      {dir_ / "missing/new.txt", false},     // no such directory
      {dir_ / "sub", false},                 // a directory
      {"|printit --now", true},              // found on PATH
      {"|" + (dir_ / "printit"), true},      // given with its path
      {"|nosuchprinter", false},
      {"|" + (dir_ / "plain"), false},       // not executable
      {"|", false},
  };
  for (const auto& c : cases) {
    // The mapping lives for one turn of the loop, so no case sees the one before it.
    ScopedEnv lpt2("QUILLON_LPT2", c.mapping);
    EXPECT_EQ(printerReady(2), c.ready) << c.mapping;
  }
  if (::geteuid() != 0) {  // root may write anything
    // The directory stays writable, so this shows that an existing file is judged by its own
    // permissions.
    ASSERT_EQ(::chmod((dir_ / "exists.txt").c_str(), 0444), 0);
    ScopedEnv lpt2("QUILLON_LPT2", dir_ / "exists.txt");
    EXPECT_FALSE(printerReady(2));
  }
}

TEST_F(PrinterPortEnv, ExecutablesAreFoundOnPathButNotInTheCurrentDirectory) {
  makeScript(dir_ / "tool");
  EXPECT_EQ(findExecutable("tool"), dir_ / "tool");
  EXPECT_EQ(findExecutable(dir_ / "tool"), dir_ / "tool");
  EXPECT_EQ(findExecutable("nosuch"), "");
  EXPECT_EQ(findExecutable(""), "");
  // An empty PATH entry would mean the current directory: skipped.
  TemporaryDirectory other("quillon_lpt_cwd");
  makeScript(other / "tool");
  // The first entry is empty and the second directory does not exist, so the tool could be found
  // only by reading the empty entry as the current directory.
  ScopedEnv path("PATH", ":" + (other / "none"));
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  // The working directory belongs to the whole process, so only the lookup runs between the two
  // changes and its result is checked after the return.
  ASSERT_EQ(::chdir(other.path().c_str()), 0);
  const std::string found = findExecutable("tool");
  ASSERT_EQ(::chdir(saved), 0);
  EXPECT_EQ(found, "");
}

}  // namespace
}  // namespace quillon
