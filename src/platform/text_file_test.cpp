/*
 * Checks the reader and the writer on files in a temporary directory that each test makes for
 * itself. Reader cases write raw bytes with rewriteFile() and compare what readLine() hands out,
 * mostly through pieces(). Writer cases compare the bytes in the file and, once, read them back
 * through the reader. Several sizes lie close to or above 64 KiB, so that text crosses the buffers
 * of both classes.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace quillon {
namespace {

// A read error ends the loop just as the end of the text does, so error() is checked after it.
std::vector<std::string> pieces(const std::string& path, size_t maxChars) {
  TextReader reader;
  EXPECT_EQ(reader.open(path), 0);
  std::vector<std::string> out;
  std::string piece;
  while (reader.readLine(&piece, maxChars)) out.push_back(piece);
  EXPECT_EQ(reader.error(), 0);
  return out;
}

TEST(TextReader, LineEndsAndPieces) {
  TemporaryDirectory tmp;
  using V = std::vector<std::string>;
  // The string with a NUL byte needs its explicit length of 4; without it the case would hold only
  // the "a".
  struct Case {
    std::string bytes;
    size_t maxChars;
    V expected;
  } cases[] = {
      {"", 10, {}},
      {"a\r\nb\nc", 10, {"a\n", "b\n", "c"}},  // CR LF, LF, no line end
      {"\r\n\n", 10, {"\n", "\n"}},
      {"a\rb\n", 10, {"a\rb\n"}},   // a lone CR stays
      {"abc\r", 10, {"abc\r"}},     // even at the very end
      {"abcdef\n", 4, {"abcd", "ef\n"}},
      {"abc\r\n", 3, {"abc", "\n"}},  // CR LF counts as one character
      {"abcd\n", 4, {"abcd", "\n"}},
      {"ab\x1a\r\ncd\n", 10, {"ab"}},  // Ctrl-Z ends the text
      {"\x1a", 10, {}},
      {std::string("a\0b\n", 4), 10, {std::string("a\0b\n", 4)}},
  };
  for (const Case& t : cases) {
    ASSERT_EQ(rewriteFile(tmp / "T.TXT", t.bytes), 0);
    EXPECT_EQ(pieces(tmp / "T.TXT", t.maxChars), t.expected) << t.bytes;
  }
}

TEST(TextReader, CrLfAcrossTheReadBuffer) {
  TemporaryDirectory tmp;
  // Put the CR of a CR LF pair on the last byte of every buffer size a reader
  // might plausibly use.
  for (size_t at : {4095u, 65535u, 65536u}) {
    // At 65535 the CR is the last byte of the first 65536 read and its LF comes with the next
    // fill(); at 65536 the CR itself opens the second chunk.
    std::string text(at, 'x');
    text += "\r\nend\r\n";
    ASSERT_EQ(rewriteFile(tmp / "BIG.TXT", text), 0);
    std::vector<std::string> got = pieces(tmp / "BIG.TXT", 1 << 20);
    ASSERT_EQ(got.size(), 2u) << at;
    EXPECT_EQ(got[0], std::string(at, 'x') + "\n");
    EXPECT_EQ(got[1], "end\n");
  }
}

TEST(TextReader, TheBytesFromTheEndMarkOn) {
  TemporaryDirectory tmp;
  struct Case {
    std::string bytes;
    bool stopped;
    std::string rest;
  } cases[] = {
      {"ab\ncd\n", false, ""},
      {"ab\n\x1a", true, "\x1a"},
      {"ab\x1a\r\ncd\n", true, "\x1a\r\ncd\n"},
      // Beyond the first read buffer.
      {std::string(70000, 'x') + "\n\x1a" + std::string("tail\0\n", 6), true,
       "\x1a" + std::string("tail\0\n", 6)},
  };
  for (const Case& t : cases) {
    ASSERT_EQ(rewriteFile(tmp / "T.TXT", t.bytes), 0);
    TextReader reader;
    ASSERT_EQ(reader.open(tmp / "T.TXT"), 0);
    std::string piece;
    // The mark is known only once the text has been read up to it. In the last case it lies at
    // 70001, after fill() has dropped the first 65536 bytes, so an index into the buffer alone
    // would be wrong.
    while (reader.readLine(&piece, 1 << 20)) {
    }
    EXPECT_EQ(reader.stoppedAtEndMark(), t.stopped) << t.rest;
    std::string rest = "left over";
    EXPECT_EQ(reader.readFromEndMark(&rest), 0);
    EXPECT_EQ(rest, t.rest);
  }
}

TEST(TextReader, RefusesMissingFilesAndDirectories) {
  TemporaryDirectory tmp;
  TextReader reader;
  EXPECT_EQ(reader.open(tmp / "MISSING.TXT"), ENOENT);
  std::string piece = "left over";
  // The failed open leaves no file to read, so fill() answers 0; the piece has been cleared before
  // that.
  EXPECT_FALSE(reader.readLine(&piece, 10));
  EXPECT_EQ(piece, "");
  EXPECT_EQ(reader.open(tmp.path()), EISDIR);
}

TEST(TextWriter, WritesCrLf) {
  TemporaryDirectory tmp;
  EXPECT_EQ(toDosText("a\nb\r\n\nc"), "a\r\nb\r\r\n\r\nc");
  TextWriter writer;
  ASSERT_EQ(writer.create(tmp / "OUT.TXT"), 0);
  writer.writeLine("PATH=C:\\DOS");
  writer.write("x\ny");
  std::string big(70000, 'b');
  writer.writeLine(big);  // goes out in more than one write
  ASSERT_EQ(writer.finish(), 0);
  std::string data;
  ASSERT_EQ(readFile(tmp / "OUT.TXT", &data), 0);
  EXPECT_EQ(data, "PATH=C:\\DOS\r\nx\r\ny" + big + "\r\n");
  EXPECT_EQ(pieces(tmp / "OUT.TXT", 100000),
            (std::vector<std::string>{"PATH=C:\\DOS\n", "x\n", "y" + big + "\n"}));
}

TEST(TextWriter, ReportsAFullDiskAndKeepsTheOldText) {
  TemporaryDirectory tmp;
  ASSERT_EQ(rewriteFile(tmp / "OUT.TXT", "old text"), 0);
  {
    FaultPlan plan;
    plan.failWritesAfter(5);
    ScopedFileFaults scope(&plan);
    TextWriter writer;
    ASSERT_EQ(writer.create(tmp / "OUT.TXT"), 0);
    // With its line end this is 22 bytes, which stay in the buffer, so the failed write first
    // shows in finish().
    writer.writeLine("more than five bytes");
    EXPECT_EQ(writer.finish(), ENOSPC);
  }
  EXPECT_EQ(fileContent(tmp / "OUT.TXT"), "old text");
  TextWriter unopened;
  EXPECT_NE(unopened.finish(), 0);

  // Nothing reaches the file before finish(), and discard() drops it all.
  TextWriter dropped;
  ASSERT_EQ(dropped.create(tmp / "OUT.TXT"), 0);
  // This is over 64 KiB, so write() flushes it before finish(), and it must still not show in the
  // file.
  dropped.writeLine(std::string(100000, 'x'));
  EXPECT_EQ(fileContent(tmp / "OUT.TXT"), "old text");
  dropped.discard();
  EXPECT_EQ(fileContent(tmp / "OUT.TXT"), "old text");
  EXPECT_NE(dropped.finish(), 0);
}

}  // namespace
}  // namespace quillon
