// How dbftool reaches a table: DOS-style paths, a table another program has
// open, and a table that was not closed cleanly.
#include "dbftool/table_session.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "dbftool/dbftool_test_support.h"
#include "platform/file_system.h"
#include "xbase/table.h"

namespace quillon::testing {
namespace {

// Drive letter, separator, letter case and a left-out extension must all lead to the same table on
// disk.
TEST(TableSession, DosPathsReachTheTable) {
  TemporaryDirectory dir("dbftool-dos");
  std::filesystem::create_directory(dir / "DATA");
  copyFixture("layouts", dir / "DATA");
  // The variable gives drive Q: a host folder, so "Q:\DATA" is looked up as DATA inside the
  // temporary directory.
  ASSERT_EQ(setenv("QUILLON_DRIVE_Q", dir.path().c_str(), 1), 0);
  // The second path has no extension and relies on ".DBF" being added; the second and third differ
  // in case from the names on disk.
  for (const char* path : {"Q:\\DATA\\CHCKBK.DBF", "q:\\data\\chckbk", "Q:/Data/ChckBk.dbf"}) {
    ToolRun r = runTool({"info", path});
    EXPECT_EQ(r.status, 0) << path << ": " << r.err;
    EXPECT_TRUE(contains(r.out, "records   40\n")) << path;
    // The index path must come out in the spelling the disk uses, whichever spelling was typed.
    EXPECT_TRUE(contains(r.out, dir / "DATA/CHCKB1.NTX")) << r.out;
  }
  // The environment belongs to the whole process, so the drive would otherwise stay mapped for
  // later tests.
  unsetenv("QUILLON_DRIVE_Q");
}

// Covers both answers to a held lock: info and export fall back to a copy, while commands that
// write, and check, are refused.
TEST(TableSession, ATableInUseIsReadFromACopyAndNotChanged) {
  TemporaryDirectory dir("dbftool-busy");
  copyFixture("layouts", dir.path());
  // Another program's open: its exclusive locks on every file.
  CODE4 other;
  Table* held = other.open(dir / "CHCKBK.DBF");
  // Without an open table there is no lock, and everything below would test the wrong path.
  ASSERT_NE(held, nullptr);
  const std::string before = readBytes(dir / "CHCKBK.DBF");

  ToolRun info = runTool({"info", dir / "CHCKBK.DBF"});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_TRUE(contains(info.err, "in use by another program; reading a copy")) << info.err;
  // Paths are the table's own, not the copy's.
  EXPECT_TRUE(contains(info.out, "table     " + (dir / "CHCKBK.DBF") + "\n")) << info.out;
  EXPECT_TRUE(contains(info.out, dir / "CHCKB4.NTX")) << info.out;
  ToolRun exported = runTool({"export", dir / "CHCKBK.DBF", "--tag", "CHCKB6"});
  EXPECT_EQ(exported.status, 0);
  // One heading line and the table's 40 records make 41 line ends.
  EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 41);

  struct Refused {
    std::vector<std::string> args;
    std::string input;
  };
  // import gets a heading and one record, so it would have something to write if it were let
  // through.
  const Refused refused[] = {
      {{"import", dir / "CHCKBK.DBF"}, "KEYTHIS\nZZZZZZZZ\n"},
      {{"reindex", dir / "CHCKBK.DBF"}, ""},
      {{"pack", dir / "CHCKBK.DBF"}, ""},
      {{"check", dir / "CHCKBK.DBF"}, ""},
  };
  for (const Refused& r : refused) {
    ToolRun run = runTool(r.args, r.input);
    // Status 2 means the command could not run; check uses 1 for problems it finds in a table.
    EXPECT_EQ(run.status, 2) << r.args[0];
    EXPECT_TRUE(contains(run.err, "in use by another program; close it there first")) << run.err;
  }
  // Compared after the reads and the refused commands alike, so a write by one of them would show
  // here.
  EXPECT_EQ(readBytes(dir / "CHCKBK.DBF"), before);
  other.close(held);
  // Passing once the lock is gone shows that the refusals came from the lock and not from a fault
  // in the fixture.
  EXPECT_EQ(runTool({"check", dir / "CHCKBK.DBF"}).status, 0);
}

TEST(TableSession, CheckSeesTheIndexesOfAnUncleanTableAsTheyStand) {
  TemporaryDirectory dir("dbftool-unclean");
  copyFixture("layouts", dir.path());
  std::string dbf = readBytes(dir / "CHCKBK.DBF");
  dbf[14] = 1;                                       // the unclean-close mark
  // Four records of 128 bytes come before record 5, so the field starts at 513 + 512 + 25 = 1050.
  // The new text is 12 bytes long like the old, which keeps the file's length and the later
  // records in place.
  dbf.replace(513 + 4 * 128 + 25, 12, "ZZZ-9999    ");  // record 5's ACCOUNT_ID
  writeBytes(dir / "CHCKBK.DBF", dbf);
  // The index is left as it was, so it still holds record 5 under its former key.
  const std::string ntx = readBytes(dir / "CHCKB4.NTX");

  ToolRun r = runTool({"check", dir / "CHCKBK.DBF"});
  // The stale key must be found, which it would not be if opening the table had rebuilt the index
  // first.
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(contains(r.err, "was not closed cleanly; checking its indexes as they stand"));
  EXPECT_TRUE(contains(r.out, "CHCKB4: record 5 has the stale key")) << r.out;
  EXPECT_TRUE(contains(r.err, dir / "CHCKBK.DBF")) << "named as the user knows it: " << r.err;
  // The check changed nothing; the next open repairs.
  EXPECT_EQ(readBytes(dir / "CHCKBK.DBF"), dbf);
  EXPECT_EQ(readBytes(dir / "CHCKB4.NTX"), ntx);
  // info opens the table in place, which rebuilds the indexes; the check after it then finds the
  // new key in order.
  ToolRun info = runTool({"info", dir / "CHCKBK.DBF"});
  EXPECT_TRUE(contains(info.err, "its indexes have been rebuilt")) << info.err;
  EXPECT_EQ(runTool({"check", dir / "CHCKBK.DBF"}).status, 0);
}

TEST(TableSession, PackRemovesTheDeletedRecords) {
  TemporaryDirectory dir("dbftool-pack");
  ASSERT_EQ(runTool({"create", dir / "T.DBF", "NAME:C:5", "--tag", "TNAME=NAME"}).status, 0);
  // "T" and "t" both mark a record deleted, while "F" and an empty value do not: b and d go, c and
  // a stay.
  ASSERT_EQ(runTool({"import", dir / "T.DBF"}, "NAME,DELETED()\nb,T\nc,\na,F\nd,t\n").status, 0);
  ToolRun packed = runTool({"pack", dir / "T.DBF"});
  EXPECT_EQ(packed.status, 0) << packed.err;
  EXPECT_TRUE(contains(packed.out, "removed 2 deleted records")) << packed.out;
  // The tag puts a before c although c was imported first, so the index is shown to follow the
  // packed records.
  EXPECT_EQ(runTool({"export", dir / "T.DBF", "--deleted", "--tag", "TNAME"}).out,
            "DELETED(),NAME\r\nF,a\r\nF,c\r\n");
  EXPECT_EQ(runTool({"check", dir / "T.DBF"}).status, 0);
}

TEST(TableSession, UsageAndOpenErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  // In the last case the name has no extension, and the message must show it with ".DBF" added.
  const Case cases[] = {
      {{}, 2, "usage: dbftool COMMAND"},
      {{"frob"}, 2, "unknown command \"frob\""},
      {{"info"}, 2, "dbftool info: no table named\nusage: dbftool info TABLE"},
      {{"info", "A", "B"}, 2, "too many arguments"},
      {{"eval", "A"}, 2, "too few arguments"},
      {{"export", "A", "--bogus"}, 2, "unknown option --bogus"},
      {{"export", "A", "--tag"}, 2, "--tag needs a value"},
      {{"info", "/nonexistent/NO.DBF"}, 2, "/nonexistent/NO.DBF"},
      {{"check", "/nonexistent/NO"}, 2, "/nonexistent/NO.DBF"},
  };
  for (const Case& c : cases) {
    ToolRun r = runTool(c.args);
    // The first case has no arguments, so args[0] may not be read for it.
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_TRUE(contains(r.err, c.err)) << r.err;
  }
  for (const char* command : {"info", "create", "export", "import", "check", "reindex", "pack", "eval"}) {
    ToolRun r = runTool({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(r.out.rfind(std::string("usage: dbftool ") + command, 0), 0u) << r.out;
    EXPECT_GT(r.out.size(), 60u) << command;
  }
  ToolRun help = runTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(contains(help.out, "dbftool eval TABLE EXPR"));
}

TEST(TableSession, ANotATableIsAnOpenError) {
  TemporaryDirectory dir("dbftool-junk");
  // At 40 bytes the file fills the 32-byte prefix that tableMarkedUnclean reads, and an 'x' there
  // counts as the mark. check therefore goes through a copy, and the error has to come out of that
  // route too.
  writeBytes(dir / "JUNK.DBF", std::string(40, 'x'));
  for (const char* command : {"info", "check", "export", "reindex"}) {
    ToolRun r = runTool({command, dir / "JUNK.DBF"});
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_TRUE(contains(r.err, "Not a valid table file")) << command << ": " << r.err;
  }
}

}  // namespace
}  // namespace quillon::testing
