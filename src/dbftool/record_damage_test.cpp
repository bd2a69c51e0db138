// dbftool on tables whose records point at memos that are not there or
// hold dates no calendar has: eval and export fail on what they cannot
// read, and check lists each bad value by record and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dbftool/dbftool_test_support.h"
#include "platform/file_system.h"

namespace quillon::testing {
namespace {

// The types fixture: header 257 bytes, records 48; BORN at 29, NOTES at 38.
size_t fieldAt(int record, size_t offset) { return 257 + static_cast<size_t>(record - 1) * 48 + offset; }
constexpr size_t kBorn = 29;
constexpr size_t kNotes = 38;

void patchTable(const std::string& dir, int record, size_t offset, const std::string& bytes) {
  std::string dbf = readBytes(dir + "/TYPES.DBF");
  dbf.replace(fieldAt(record, offset), bytes.size(), bytes);
  writeBytes(dir + "/TYPES.DBF", dbf);
}

void cutMemoFile(const std::string& dir, size_t length) {
  std::filesystem::resize_file(dir + "/TYPES.DBT", length);
}

TEST(RecordDamage, BadMemoPointersFailEvalAndExportAndAreListedByCheck) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dir)> damage;
    bool readsFail;  // eval and export of NOTES cannot go on
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"an empty memo file", [](const std::string& d) { cutMemoFile(d, 0); }, true,
       {"record 1, NOTES: memo block 1 lies past the end of the memo file (0 blocks)",
        "record 11, NOTES: memo block 9 lies past the end"}},
      {"a memo file of its header alone", [](const std::string& d) { cutMemoFile(d, 512); }, true,
       {"record 1, NOTES: memo block 1 lies past the end of the memo file (1 block)"}},
      {"a memo file cut short", [](const std::string& d) { cutMemoFile(d, 1024); }, true,
       {"record 3, NOTES: memo block 2 lies past the end of the memo file (2 blocks)",
        "record 10, NOTES: memo block 10 lies past the end"}},
      {"a pointer past the end",
       [](const std::string& d) { patchTable(d, 3, kNotes, "      9999"); }, true,
       {"record 3, NOTES: memo block 9999 lies past the end of the memo file (12 blocks)"}},
      {"a pointer that is no number",
       [](const std::string& d) { patchTable(d, 4, kNotes, "   3x     "); }, true,
       {"record 4, NOTES: \"   3x     \" is not a memo block number"}},
      {"a pointer at the memo file's header",
       [](const std::string& d) { patchTable(d, 4, kNotes, "         0"); }, false, {}},
      // The text up to the end of the file is still read, as other readers do.
      {"a memo whose end mark was cut off",
       [](const std::string& d) { cutMemoFile(d, 10 * 512 + 300); }, false,
       {"record 10, NOTES: the memo at block 10 has no end mark before the memo file ends"}},
  };
  for (const Case& c : cases) {
    TemporaryDirectory dir("dbftool-memo");
    copyFixture("types", dir.path());
    c.damage(dir.path());
    const std::string table = dir / "TYPES.DBF";
    ToolRun eval = runTool({"eval", table, "NOTES"});
    ToolRun exported = runTool({"export", table});
    if (c.readsFail) {
      EXPECT_EQ(eval.status, 2) << c.what << ":\n" << eval.out;
      EXPECT_TRUE(contains(eval.err, "NOTES")) << c.what << ": " << eval.err;
      EXPECT_TRUE(contains(eval.err, "(error -70)")) << c.what << ": " << eval.err;
      EXPECT_TRUE(contains(eval.err, "stopped at record ")) << c.what << ": " << eval.err;
      EXPECT_EQ(exported.status, 2) << c.what;
    } else {
      EXPECT_EQ(eval.status, 0) << c.what << ": " << eval.err;
      EXPECT_EQ(exported.status, 0) << c.what << ": " << exported.err;
    }
    ToolRun check = runTool({"check", table});
    EXPECT_EQ(check.status, c.problems.empty() ? 0 : 1) << c.what << ":\n" << check.out;
    for (const std::string& p : c.problems) {
      EXPECT_TRUE(contains(check.out, p)) << c.what << ": wanted " << p << " in\n" << check.out;
    }
    if (!c.problems.empty()) {
      // Reindex cannot mend a field: the advice must not say it does.
      EXPECT_FALSE(contains(check.err, "reindex")) << c.what << ": " << check.err;
    }
  }
}

TEST(RecordDamage, CheckListsStoredDatesNoCalendarHas) {
  struct Case {
    const char* stored;
    bool valid;
  };
  const Case cases[] = {
      {"20260231", false}, {"20261313", false}, {"20261339", false}, {"2026 1 1", false},
      {"ABCDEFGH", false}, {"20240229", true},  {"        ", true},  {"00000000", false},
      {"20230229", false}, {"19000229", false}, {"20000229", true},  {"99991231", true},
  };
  for (const Case& c : cases) {
    TemporaryDirectory dir("dbftool-date");
    copyFixture("types", dir.path());
    patchTable(dir.path(), 7, kBorn, c.stored);
    ToolRun check = runTool({"check", dir / "TYPES.DBF"});
    // BORN keys the TBORN tag: the stale key is listed there as well.
    const bool listed = contains(check.out, "record 7, BORN: \"" + std::string(c.stored) +
                                                "\" is not a date (CCYYMMDD or blank)");
    EXPECT_EQ(listed, !c.valid) << c.stored << ":\n" << check.out;
    EXPECT_EQ(check.status, 1) << c.stored;  // the TBORN key is stale either way
  }
}

}  // namespace
}  // namespace quillon::testing
