/*
 * These tests run PrintStream against real files, a FIFO and small shell scripts, all in a
 * temporary directory made for each test. Printer ports, drives and the character set are chosen
 * through environment variables that are set for a limited scope. Most tests follow one job
 * through open, write and close and then read back what arrived, since an error may show at any of
 * the three steps.
 */
#include "platform/print_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/scoped_env_test_support.h"

namespace quillon {
namespace {

class PrintStreamTest : public ::testing::Test {
 protected:
  // An executable shell script in the test directory; its path.
  std::string script(const std::string& name, const std::string& body) {
    // The script needs its execute permission, because the stream looks for an executable file and
    // starts it directly.
    const std::string path = dir_ / name;
    EXPECT_EQ(rewriteFile(path, "#!/bin/sh\n" + body), 0);
    EXPECT_EQ(::chmod(path.c_str(), 0755), 0);
    return path;
  }
  // The command "|script args".
  static PrinterTarget command(const std::string& text) { return commandTarget(text); }

  TemporaryDirectory dir_{"quillon_print_stream"};
};

TEST(PrintCharset, ChosenByTheEnvironment) {
  // The last row catches a comparison that only looks at the beginning of the value.
  const struct {
    const char* value;
    PrintCharset charset;
  } cases[] = {{nullptr, PrintCharset::kUtf8}, {"", PrintCharset::kUtf8},
               {"utf-8", PrintCharset::kUtf8}, {"cp437", PrintCharset::kCp437},
               {"CP437", PrintCharset::kCp437}, {"cp4370", PrintCharset::kUtf8}};
  for (const auto& c : cases) {
    ScopedEnv charset("QUILLON_PRINT_CHARSET", c.value);
    EXPECT_EQ(printCharsetFromEnvironment(), c.charset) << (c.value ? c.value : "(unset)");
  }
}

TEST(PrintCharset, TextIsEncodedAsUtf8OrLeftAsPcBytes) {
  const struct {
    // A std::string and not a character pointer, because the last row holds a NUL byte, at which a
    // plain literal would end.
    std::string cp437;
    std::string utf8;
  } cases[] = {
      {"Plain text 123", "Plain text 123"},
      {"\xC4\xB3\xC5", "\u2500\u2502\u253C"},  // box drawing
      {"\xDA\xBF\xC0\xD9", "\u250C\u2510\u2514\u2518"},
      {"caf\x82 \x9C", "caf\u00E9 \u00A3"},  // accented letter, pound sign
      {"\x01\x0C", "\u263A\u2640"},         // control codes as their glyphs
      {std::string(1, '\0'), " "},
  };
  PrintStream utf8(PrintCharset::kUtf8);
  PrintStream pc(PrintCharset::kCp437);
  for (const auto& c : cases) {
    // The leading mark shows that encode() appends to the string and does not replace it.
    std::string out = ">";
    utf8.encode(c.cp437, out);
    EXPECT_EQ(out, ">" + c.utf8);
    out.clear();
    pc.encode(c.cp437, out);
    EXPECT_EQ(out, c.cp437);
  }
}

TEST_F(PrintStreamTest, FilesAreAppendedToAndNeverTruncated) {
  const std::string path = dir_ / "LIST.TXT";
  ASSERT_EQ(rewriteFile(path, "before\r\n"), 0);
  // Each round opens a new stream, so the second one has to keep what the first one wrote.
  for (const char* text : {"one\r\n", "two\r\n"}) {
    PrintStream out(PrintCharset::kUtf8);
    ASSERT_EQ(out.open(path), 0);
    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(out.write(text), 0);
    EXPECT_EQ(out.close(), 0);
    EXPECT_FALSE(out.isOpen());
  }
  EXPECT_EQ(fileContent(path), "before\r\none\r\ntwo\r\n");
  // A new file is created.
  PrintStream out(PrintCharset::kUtf8);
  ASSERT_EQ(out.open(dir_ / "NEW.TXT"), 0);
  EXPECT_EQ(out.write("x"), 0);
  EXPECT_EQ(out.close(), 0);
  EXPECT_EQ(fileContent(dir_ / "NEW.TXT"), "x");
  // On a drive of its default directory, that directory is made.
  ScopedEnv data("XDG_DATA_HOME", dir_.path());
  ScopedEnv drive("QUILLON_DRIVE_P", nullptr);
  // The name is not shortened as text: dropping OUT\.. would leave P:\LIST.TXT, which the next
  // line opens successfully. The failed open leaves the stream ready for another try.
  ASSERT_EQ(out.open("P:\\OUT\\..\\LIST.TXT"), ENOENT);  // no OUT directory there
  ASSERT_EQ(out.open("P:\\LIST.TXT"), 0);
  EXPECT_EQ(out.write("y"), 0);
  EXPECT_EQ(out.close(), 0);
  EXPECT_EQ(fileContent(dir_ / "quillon/drive_p/LIST.TXT"), "y");
}

TEST_F(PrintStreamTest, DestinationsThatCannotBeOpened) {
  ASSERT_EQ(createDirectory(dir_ / "sub"), 0);
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  ScopedEnv lpt3("QUILLON_LPT3", nullptr);
  ScopedEnv lpt4("QUILLON_LPT4", "|no-such-printer-command");
  const struct {
    std::string name;
    int error;
  } cases[] = {
      {dir_ / "sub", EISDIR},
      {dir_ / "missing/LIST.TXT", ENOENT},
      {dir_ / "fifo", ENXIO},  // nobody reads it: refused, not waited for
      {"LPT3", ENXIO},         // no printer on the port
      {"LPT4", ENOENT},        // the command does not exist
      {"", ENOENT},
  };
  for (const auto& c : cases) {
    PrintStream out(PrintCharset::kUtf8);
    EXPECT_EQ(out.open(c.name), c.error) << c.name;
    EXPECT_FALSE(out.isOpen()) << c.name;
    // After a failed open there is no descriptor, so a write is refused, while a close has nothing
    // to do and succeeds.
    EXPECT_EQ(out.write("x"), EBADF);
    EXPECT_EQ(out.close(), 0);
  }
}

TEST_F(PrintStreamTest, PortNamesGoToTheirMapping) {
  ScopedEnv lpt2("QUILLON_LPT2", dir_ / "port2.txt");
  for (const char* name : {"LPT2", "lpt2", "Lpt2:"}) {
    PrintStream out(PrintCharset::kUtf8);
    ASSERT_EQ(out.open(name), 0) << name;
    // Each spelling writes itself, so the file's content shows that all three reached the same
    // target, in this order.
    EXPECT_EQ(out.write(name), 0);
    EXPECT_EQ(out.close(), 0);
  }
  EXPECT_EQ(fileContent(dir_ / "port2.txt"), "LPT2lpt2Lpt2:");
  EXPECT_FALSE(isFile(dir_ / "LPT2"));
}

TEST_F(PrintStreamTest, AFullDiskFailsTheWrite) {
  const std::string path = dir_ / "FULL.TXT";
  FaultPlan plan;
  plan.failWritesAfter(10).onlyPaths("FULL.TXT");
  ScopedFileFaults faults(&plan);
  PrintStream out(PrintCharset::kUtf8);
  ASSERT_EQ(out.open(path), 0);
  // Ten of the 16 bytes fit, and they stay in the file although the write fails. The second write
  // adds nothing, and close() does not repeat the error.
  EXPECT_EQ(out.write("0123456789abcdef"), ENOSPC);
  EXPECT_EQ(out.write("more"), ENOSPC);
  EXPECT_EQ(out.close(), 0);
  EXPECT_EQ(fileContent(path), "0123456789");
}

TEST_F(PrintStreamTest, CommandsTakeTheTextOnTheirInput) {
  const std::string out = dir_ / "spool.txt";
  // The two echoes go to /dev/null, so only what cat copies reaches the file.
  const std::string spool = script("spool", "cat >> \"$1\"\necho noise; echo more >&2\n");
  for (int job = 0; job < 2; ++job) {
    PrintStream stream(PrintCharset::kUtf8);
    // The command text is split at blanks without any quoting, so the test directory's path must
    // not contain one.
    ASSERT_EQ(stream.openTarget(command(spool + " " + out)), 0);
    EXPECT_EQ(stream.write("page\r\n\f"), 0);
    // close() waits for the script to end, so the file is complete when it is read below.
    EXPECT_EQ(stream.close(), 0);
  }
  EXPECT_EQ(fileContent(out), "page\r\n\fpage\r\n\f");
}

TEST_F(PrintStreamTest, ACommandThatFailsFailsTheJob) {
  // The script reads all its input before it exits with 3, so the write succeeds and the failure
  // appears only at the close.
  const std::string fails = script("fails", "cat >/dev/null\nexit 3\n");
  PrintStream stream(PrintCharset::kUtf8);
  ASSERT_EQ(stream.openTarget(command(fails)), 0);
  EXPECT_EQ(stream.write("text"), 0);
  EXPECT_EQ(stream.close(), EIO);

  // Here the shell kills itself, which tests death by a signal as opposed to a bad exit status.
  // Nothing is written, as a write could meet a pipe that is already closed.
  const std::string dies = script("dies", "kill -9 $$\n");
  ASSERT_EQ(stream.openTarget(command(dies)), 0);
  EXPECT_EQ(stream.close(), EIO);
}

TEST_F(PrintStreamTest, ACommandThatStopsReadingFailsWithoutSigpipe) {
  const std::string quits = script("quits", "exit 0\n");
  PrintStream stream(PrintCharset::kUtf8);
  ASSERT_EQ(stream.openTarget(command(quits)), 0);
  // More than a pipe holds: the writes meet the closed pipe.
  const std::string big(4 << 20, 'x');
  int result = 0;
  // The loop stops at the first error, so result holds what ended the writing.
  for (int i = 0; i < 4 && result == 0; ++i) result = stream.write(big);
  EXPECT_EQ(result, EPIPE);
  // The script itself exited with 0, and close() reports only that; the EPIPE was the write's
  // result.
  EXPECT_EQ(stream.close(), 0);
  // Still alive, and no SIGPIPE left waiting to end the program later.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(PrintStreamTest, ACommandThatNeitherReadsNorEndsTimesOut) {
  // With exec, sleep takes the place of the shell, so the kill hits the sleeping process itself
  // and leaves no child behind.
  const std::string stalls = script("stalls", "exec sleep 30\n");
  PrintStream stream(PrintCharset::kUtf8);
  stream.setTimeout(200);
  ASSERT_EQ(stream.openTarget(command(stalls)), 0);
  const auto start = std::chrono::steady_clock::now();
  // One mebibyte is more than the pipe takes by default, so the write has to wait for a reader
  // that never comes.
  const std::string big(1 << 20, 'x');
  EXPECT_EQ(stream.write(big), ETIMEDOUT);
  // The write has already killed the command, so the close finds a death by signal.
  EXPECT_NE(stream.close(), 0);
  // The limit lies well below the script's 30 seconds, so passing shows that the command was
  // killed and not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  // One that reads everything but never ends is killed at the close.
  const std::string lingers = script("lingers", "cat >/dev/null\nexec sleep 30\n");
  ASSERT_EQ(stream.openTarget(command(lingers)), 0);
  EXPECT_EQ(stream.write("x"), 0);
  // The single byte fits into the pipe, so this time the deadline passes inside close(), which
  // kills the command and reports the time-out itself.
  EXPECT_EQ(stream.close(), ETIMEDOUT);
}

}  // namespace
}  // namespace quillon
