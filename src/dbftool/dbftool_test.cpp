// dbftool's commands on real tables in a temporary folder.
#include "dbftool/dbftool.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "dbftool/dbftool_test_support.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon::testing {
namespace {

// The transaction table of the account manager, as dbftool create builds it.
std::vector<std::string> transactionLayout(const std::string& path) {
  // Fifteen fields and seven tags, the counts that the info test expects. The order, types and
  // lengths of the fields decide the header bytes compared with the fixture there. D and L fields
  // go without a length, which create fills in.
  return {"create",       path,           "KEYTHIS:C:8",   "DATECRT:D",      "DATEUPDT:D",
          "ACCOUNT_ID:C:12", "RECORD_BY:C:3", "TRANS_DATE:D", "TRANS_TYPE:C:1", "DOCUMNT_ID:C:10",
          "DESCRIPTN:C:40", "TAX_DEDUCT:L", "USER_CODE:C:10", "AMOUNT:N:8:2",  "VOIDED:L",
          "AMENDED:L",    "AMEND_ID:C:8", "--tag",         "CHCKB1=KEYTHIS:unique",
          "--tag",        "CHCKB2=DATECRT", "--tag",       "CHCKB3=DATEUPDT", "--tag",
          "CHCKB4=ACCOUNT_ID", "--tag",   "CHCKB6=TRANS_DATE", "--tag", "CHCKB8=DOCUMNT_ID",
          "--tag",        "CHCKB11=USER_CODE"};
}

// The test framework builds a new object for every test, so each starts with its own empty folder
// and tables of the same name do not meet.
class DbftoolTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_ / name; }

  // NAME C12, AMOUNT N8.2, BORN D, OK L, NOTES M; tags on NAME and AMOUNT.
  // Tag names are index file names: a second table needs its own.
  void createPeople(const std::string& name = "PEOPLE.DBF", const std::string& nameTag = "PNAME=NAME",
                    const std::string& amountTag = "PAMOUNT=AMOUNT") {
    ToolRun r = runTool({"create", path(name), "NAME:C:12", "AMOUNT:N:8:2", "BORN:D", "OK:L",
                         "NOTES:M", "--tag", nameTag, "--tag", amountTag});
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(r.status, 0) << r.err;
  }

  // Imports `csv` while writes to files whose path holds `filter` fail once
  // `room` bytes of them are written.
  ToolRun importOnAFullDisk(const std::string& csv, uint64_t room, const std::string& filter) {
    FaultPlan full;
    full.failWritesAfter(room).onlyPaths(filter);
    // The faults last as long as this object, which covers the one import below; commands run
    // before or after it write as usual.
    ScopedFileFaults faults(&full);
    return runTool({"import", path("PEOPLE.DBF")}, csv);
  }

  TemporaryDirectory dir_{"dbftool-test"};
};

TEST_F(DbftoolTest, CreateThenInfoShowsFieldsAndTags) {
  ToolRun created = runTool(transactionLayout(path("CHCKBK.DBF")));
  ASSERT_EQ(created.status, 0) << created.err;
  // The table is named in lower case and without its extension, and has to be found as CHCKBK.DBF
  // all the same.
  ToolRun info = runTool({"info", path("chckbk")});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_TRUE(contains(info.out, "version   0x03\n")) << info.out;
  EXPECT_TRUE(contains(info.out, "records   0\n"));
  EXPECT_TRUE(contains(info.out, "fields    15\n"));
  EXPECT_TRUE(contains(info.out, "  ACCOUNT_ID C    12  0\n"));
  EXPECT_TRUE(contains(info.out, "  AMOUNT     N     8  2\n"));
  EXPECT_TRUE(contains(info.out, "tags      7\n"));
  EXPECT_TRUE(contains(info.out, "  CHCKB1   KEYTHIS     unique  " + path("CHCKB1.NTX") + "\n"))
      << info.out;
  EXPECT_TRUE(contains(info.out, "  CHCKB11  USER_CODE   -       " + path("CHCKB11.NTX") + "\n"));
  // The same bytes as the reference engine's new table, but for the date.
  std::string ours = readBytes(path("CHCKBK.DBF"));
  std::string theirs =
      readBytes(std::string(QUILLON_FIXTURE_DIR) + "/layouts/empty/EMPTY_CHCKBK.DBF");
  ASSERT_EQ(ours.size(), theirs.size());
  // The comparison starts at byte 4, past the version byte and the three bytes of the last update.
  // The version is covered by the 0x03 expected in the info output above.
  EXPECT_EQ(ours.substr(4), theirs.substr(4));
}

TEST_F(DbftoolTest, CreateRefusesBadDefinitionsAndLeavesNoFiles) {
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const std::string t = path("NEW.DBF");
  // The first three are turned down by the spec parsers before any file is made. The others reach
  // the engine: with B=NAME+ the table, its memo file and the index of tag A may already exist
  // when tag B fails, and runCreate has to remove them.
  const Case cases[] = {
      {{"create", t, "NAME:X:5"}, "is not C, N, F, D, L or M"},
      {{"create", t, "NAME:C"}, "a length is needed"},
      {{"create", t, "NAME:C:5", "--tag", "T"}, "is not NAME=EXPR"},
      {{"create", t, "NAME:C:5", "--tag", "T=NOSUCH"}, "NOSUCH"},
      {{"create", t, "NAME:C:5", "NOTES:M", "--tag", "A=NAME", "--tag", "B=NAME+"}, "(error"},
      {{"create", t, "NAME:C:5", "NAME:C:6"}, "(error -20)"},
      {{"create", t, "NAME:N:30"}, "(error -20)"},
  };
  for (const Case& c : cases) {
    ToolRun r = runTool(c.args);
    EXPECT_EQ(r.status, 2) << c.args[2];
    EXPECT_TRUE(contains(r.err, c.why)) << c.args[2] << ": " << r.err;
    std::vector<std::string> left;
    // The folder must be empty altogether, so a leftover memo, group or index file fails the test
    // as much as a leftover table.
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      left.push_back(e.path().filename().string());
    }
    EXPECT_TRUE(left.empty()) << c.args[2] << ": left " << left.front();
  }
}

TEST_F(DbftoolTest, CreateNeverReplacesATable) {
  createPeople();
  std::string before = readBytes(path("PEOPLE.DBF"));
  // The engine refuses because the file exists. Before calling it, runCreate strikes files already
  // present off its list of files to remove, and without that step its own cleanup would delete
  // the old table.
  ToolRun r = runTool({"create", path("PEOPLE.DBF"), "X:C:1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, "File exists")) << r.err;
  EXPECT_EQ(readBytes(path("PEOPLE.DBF")), before);
}

// Values that CSV and the code page conversion must carry unchanged.
const char kPeopleCsv[] =
    "NAME,AMOUNT,BORN,OK,NOTES\r\n"
    "\"Smith, Ann\",1234.50,19700215,T,\"First line\r\nsecond, with \"\"quotes\"\"\"\r\n"
    "m\u00fcller \u2554\u2550\u2557,-17.25,,F,\r\n"
    "\" lead\",0.00,20000229,,tab\there\r\n"
    "\"say \"\"hi\"\"\",,19991231,T,\u00e9t\u00e9\r\n";

TEST_F(DbftoolTest, ImportThenExportRoundTrips) {
  createPeople();
  ToolRun imported = runTool({"import", path("PEOPLE.DBF")}, kPeopleCsv);
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_TRUE(contains(imported.out, "appended 4 rows")) << imported.out;
  ToolRun exported = runTool({"export", path("PEOPLE.DBF")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // An exact match is possible because the sample is already in the form export writes: CR LF,
  // quotes only where needed, two decimals. It also keeps 0.00 in row 3 apart from the blank
  // amount in row 4.
  EXPECT_EQ(exported.out, kPeopleCsv);
  // The table holds code page 437 bytes.
  ToolRun eval = runTool({"eval", path("PEOPLE.DBF"), "NAME=\"m\u00fcller\""});
  // Record 2 holds more than the literal, yet the comparison is true: it stops at the end of the
  // shorter right-hand side. The ü of the argument arrives as UTF-8 and has to be converted to
  // match the table's byte.
  EXPECT_EQ(eval.out, "1\tF\n2\tT\n3\tF\n4\tF\n");
  // The name has 10 characters, which take 17 bytes in UTF-8 and 10 in code page 437. It fits the
  // 12 bytes of NAME only because the length is judged after conversion.
  EXPECT_TRUE(contains(readBytes(path("PEOPLE.DBF")), "m\x81ller \xC9\xCD\xBB"));
  // Into a second table and out again: the same text.
  createPeople("COPY.DBF", "CNAME=NAME", "CAMOUNT=AMOUNT");
  ASSERT_EQ(runTool({"import", path("COPY.DBF")}, exported.out).status, 0);
  EXPECT_EQ(runTool({"export", path("COPY.DBF")}).out, kPeopleCsv);
  EXPECT_EQ(runTool({"check", path("COPY.DBF")}).status, 0);
}

TEST_F(DbftoolTest, ImportTakesColumnsInAnyOrderAndLeavesTheOthersBlank) {
  createPeople();
  // Header names are matched whatever their case and with the blanks around them ignored, and LF
  // alone ends the lines.
  ASSERT_EQ(runTool({"import", path("PEOPLE.DBF")}, "notes, Name \nhello,Bo\n").status, 0);
  // The amount not given comes out empty, not as 0.00: a blank number is kept apart from zero.
  EXPECT_EQ(runTool({"export", path("PEOPLE.DBF")}).out,
            "NAME,AMOUNT,BORN,OK,NOTES\r\nBo,,,,hello\r\n");
}

TEST_F(DbftoolTest, BadInputIsRefusedByLineAndNothingIsWritten) {
  createPeople();
  // One good row first, so that the files compared below hold a record and keys that a stray write
  // could disturb.
  ASSERT_EQ(runTool({"import", path("PEOPLE.DBF")}, "NAME\nkept\n").status, 0);
  const std::vector<std::string> files = {"PEOPLE.DBF", "PEOPLE.DBT", "PEOPLE.CGP", "PNAME.NTX",
                                          "PAMOUNT.NTX"};
  std::vector<std::string> before;
  for (const auto& f : files) before.push_back(readBytes(path(f)));
  struct Case {
    const char* csv;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"NAME,AMOUNT\nok,1\nbad\nok,2\n", {"line 3: 1 field, the header has 2"}},
      {"NAME\nthirteen char\n", {"line 2: NAME: too long (13 characters, the field holds 12)"}},
      {"AMOUNT\n1\n123456.00\n", {"line 3: AMOUNT: number does not fit"}},
      {"AMOUNT\n1.005\n", {"line 2: AMOUNT: more decimals"}},
      {"BORN\n20230229\n", {"line 2: BORN: not a date"}},
      {"OK\nmaybe\n", {"line 2: OK: not a logical"}},
      {"NAME\n\u20ACuro\n", {"line 2: NAME: character U+20AC"}},
      // Every bad row is listed, by the line it starts on.
      {"NAME,NOTES\n\"a\",\"two\nlines\"\nb,x\nalone\nc,\"x\"y\n",
       {"line 5: 1 field,", "line 6: text after a closing quote"}},
      {"NAME,BORN,OK\nx,1,2\n", {"line 2: BORN: not a date", "line 2: OK: not a logical"}},
      {"NAME,NOSUCH\n", {"line 1: the table has no field \"NOSUCH\""}},
      {"NAME,name\n", {"line 1: column \"name\" appears twice"}},
      {"", {"no header row"}},
  };
  for (const Case& c : cases) {
    ToolRun r = runTool({"import", path("PEOPLE.DBF")}, c.csv);
    // Status 1 stands for refused input; 2 would mean that the import itself failed.
    EXPECT_EQ(r.status, 1) << c.csv;
    for (const std::string& p : c.problems) EXPECT_TRUE(contains(r.err, p)) << c.csv << ":\n" << r.err;
    EXPECT_TRUE(contains(r.err, "nothing was written")) << r.err;
  }
  // Byte for byte over table, memo, group and both indexes, after all the refused imports
  // together.
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(readBytes(path(files[i])), before[i]) << files[i];
  }
}

TEST_F(DbftoolTest, ImportRefusesKeysAUniqueTagHas) {
  createPeople("PEOPLE.DBF", "PNAME=UPPER(NAME):unique");
  ASSERT_EQ(runTool({"import", path("PEOPLE.DBF")}, "NAME\nAnn\n").status, 0);
  ToolRun r = runTool({"import", path("PEOPLE.DBF")}, "NAME\nBo\nann\nCy\nbo\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "line 3: the key of unique tag PNAME is already in the table")) << r.err;
  EXPECT_TRUE(contains(r.err, "line 5: the key of unique tag PNAME repeats an earlier row")) << r.err;
  // Bo and Cy had good keys but are left out too, as one bad row refuses the whole input.
  EXPECT_EQ(runTool({"export", path("PEOPLE.DBF")}).out, "NAME,AMOUNT,BORN,OK,NOTES\r\nAnn,,,,\r\n");
}

TEST_F(DbftoolTest, ImportListsTheFirstBadRowsByLineWhateverFindsThem) {
  createPeople("PEOPLE.DBF", "PNAME=NAME:unique");
  // Repeated keys are found after the input is read, value faults while it
  // is: the list still goes by line. Line n + 1 holds row n.
  std::string csv = "NAME,BORN\n";
  for (int n = 1; n <= 40; ++n) {
    // Rows 6, 8, 10 and so on get a date with hyphens, which is not CCYYMMDD. The first 20 rows
    // share one name, so both kinds of problem alternate in the list.
    const bool badDate = n > 5 && n % 2 == 0;
    csv += (n <= 20 ? "same" : "row" + std::to_string(n)) + std::string(",") +
           (badDate ? "2026-01-01" : "") + "\n";
  }
  ToolRun r = runTool({"import", path("PEOPLE.DBF")}, csv);
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = r.err.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(r.err.substr(at, end - at));
  }
  // Rows 6, 8, ..., 40 have bad dates (18) and are not keyed; of the other
  // rows up to 20, all but row 1 repeat its key (11): 29 problems.
  ASSERT_EQ(lines.size(), 22u) << r.err;
  EXPECT_EQ(lines[0], "dbftool import: line 3: the key of unique tag PNAME repeats an earlier row");
  EXPECT_EQ(lines[4], "dbftool import: line 7: BORN: not a date (CCYYMMDD)");
  EXPECT_EQ(lines[5], "dbftool import: line 8: the key of unique tag PNAME repeats an earlier row");
  EXPECT_EQ(lines[19], "dbftool import: line 23: BORN: not a date (CCYYMMDD)");
  EXPECT_EQ(lines[20], "dbftool import: ... and 9 more problems");
  EXPECT_EQ(lines[21], "dbftool import: input refused; nothing was written");
}

TEST_F(DbftoolTest, ImportThatCannotKeepACopyOfItsInputWritesNothing) {
  createPeople("PEOPLE.DBF", "PNAME=NAME:unique");
  const std::string before = readBytes(path("PEOPLE.DBF"));
  std::string csv = "NAME\n";
  for (int n = 0; n < 20000; ++n) csv += "row" + std::to_string(n) + "\n";
  {
    // The copy (and the unique keys' runs) live in the import's own folder.
    ToolRun r = importOnAFullDisk(csv, 1000, "dbftool-import");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.err, "No space left on device; nothing was written")) << r.err;
  }
  {
    const char* tmp = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer from getenv. After that, tmp
    // serves only to tell whether the variable was set at all.
    const std::string saved = tmp ? tmp : "";
    setenv("TMPDIR", path("no-such-folder").c_str(), 1);
    ToolRun r = runTool({"import", path("PEOPLE.DBF")}, csv);
    // Restored at once, since the import at the end needs a working folder again. A variable that
    // was not set is removed, not left empty.
    if (tmp) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.err, "(TMPDIR chooses where)")) << r.err;
  }
  EXPECT_EQ(readBytes(path("PEOPLE.DBF")), before);
  // The same input now goes in, which shows that the failures above came from the copy and not
  // from the rows.
  ToolRun r = runTool({"import", path("PEOPLE.DBF")}, csv);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "appended 20000 rows")) << r.out;
}

TEST_F(DbftoolTest, ImportKeepsTheTagsWhetherItPutsKeysInOrRebuilds) {
  createPeople("PEOPLE.DBF", "PNAME=NAME:unique");
  auto rows = [](int from, int to) {
    std::string csv = "NAME,AMOUNT\n";
    // 7919 shares no factor with 1000, so the names stay distinct for the unique tag while
    // arriving out of order: 1, 2 and 3 give row919, row838 and row757.
    for (int n = from; n <= to; ++n) csv += "row" + std::to_string(n * 7919 % 1000) + "," + std::to_string(n) + "\n";
    return csv;
  };
  // Into an empty table, then many onto few (both rebuild), then few onto many.
  for (auto [from, to] : {std::pair{1, 10}, std::pair{11, 40}, std::pair{41, 43}}) {
    ToolRun r = runTool({"import", path("PEOPLE.DBF")}, rows(from, to));
    ASSERT_EQ(r.status, 0) << r.err;
    // Byte 14 of the table's header holds the mark, which must be zero again once an import has
    // finished.
    EXPECT_EQ(readBytes(path("PEOPLE.DBF"))[14], '\0') << "the unclean mark after rows " << from;
    ToolRun check = runTool({"check", path("PEOPLE.DBF")});
    EXPECT_EQ(check.status, 0) << from << ":\n" << check.out << check.err;
  }
  // The tag walks every record in name order.
  auto lines = [](const std::string& text) {
    std::vector<std::string> v;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
      v.push_back(text.substr(at, end - at));
    }
    return v;
  };
  std::vector<std::string> byRecord = lines(runTool({"eval", path("PEOPLE.DBF"), "NAME"}).out);
  std::vector<std::string> byName = lines(runTool({"eval", path("PEOPLE.DBF"), "NAME", "--tag", "PNAME"}).out);
  ASSERT_EQ(byRecord.size(), 43u);
  // Cuts off the record number that eval prints before the tab. Sorting whole lines would order
  // them by that number.
  auto name = [](const std::string& line) { return line.substr(line.find('\t')); };
  // The names are distinct, so the sorted order is the only one possible. The lines keep their
  // record numbers, so the comparison also shows that each key leads to its own record.
  std::sort(byRecord.begin(), byRecord.end(),
            [&](const std::string& a, const std::string& b) { return name(a) < name(b); });
  EXPECT_EQ(byName, byRecord);
}

TEST_F(DbftoolTest, ARebuildingImportCutShortByAFullDiskLeavesATableThatOpensWhole) {
  createPeople();
  std::string csv = "NAME,AMOUNT\n";
  for (int n = 0; n < 2000; ++n) csv += "n" + std::to_string(n) + "," + std::to_string(n) + "\n";
  // A record takes 40 bytes: 1 for the deleted flag and 12, 8, 8, 1 and 10 for the fields. The
  // 2000 rows need 80000 bytes, so 50000 run out before 1250 records are in. The filter names only
  // the table, which leaves the index files writable.
  ToolRun r = importOnAFullDisk(csv, 50000, "PEOPLE.DBF");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, "rows before it were appended")) << r.err;
  // The tags were rebuilt over the records that were written; the header
  // could not be written at the end, so the table keeps its unclean mark.
  EXPECT_NE(readBytes(path("PEOPLE.DBF"))[14], '\0');
  // Status 0 here means that the rebuilt tags agree with the records that made it into the table,
  // even though the import stopped part way.
  ToolRun check = runTool({"check", path("PEOPLE.DBF")});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  ToolRun info = runTool({"info", path("PEOPLE.DBF")});
  EXPECT_EQ(info.status, 0) << info.err;
  // Once check and info have opened the table the mark is gone, and the last check finds the table
  // still consistent.
  EXPECT_EQ(readBytes(path("PEOPLE.DBF"))[14], '\0');
  EXPECT_EQ(runTool({"check", path("PEOPLE.DBF")}).status, 0);
}

TEST_F(DbftoolTest, ExportFollowsTagQueryAndDeletedOptions) {
  createPeople();
  // The DELETED() column takes T, F or nothing; the blank for Bo counts as not deleted, as the
  // exports below show.
  ASSERT_EQ(runTool({"import", path("PEOPLE.DBF")},
                    "DELETED(),NAME,AMOUNT\nF,Cy,3\nT,Al,1\n,Bo,2\n")
                .status,
            0);
  struct Case {
    std::vector<std::string> options;
    const char* csv;
  };
  const std::string head = "NAME,AMOUNT,BORN,OK,NOTES\r\n";
  // Tags are found whatever the case of their name, and a query that matches nothing still leaves
  // the header row and status 0.
  const Case cases[] = {
      {{}, "Cy,3.00,,,\r\nBo,2.00,,,\r\n"},
      {{"--tag", "pname"}, "Bo,2.00,,,\r\nCy,3.00,,,\r\n"},
      {{"--tag", "PAMOUNT", "--query", "AMOUNT > 2"}, "Cy,3.00,,,\r\n"},
      {{"--query", "NAME = \"Z\""}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"export", path("PEOPLE.DBF")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolRun r = runTool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, head + c.csv);
  }
  ToolRun all = runTool({"export", path("PEOPLE.DBF"), "--deleted", "--tag", "PNAME"});
  EXPECT_EQ(all.out, "DELETED()," + head + "T,Al,1.00,,,\r\nF,Bo,2.00,,,\r\nF,Cy,3.00,,,\r\n");
  // What --deleted writes, import reads back as it was.
  createPeople("COPY.DBF", "CNAME=NAME", "CAMOUNT=AMOUNT");
  ASSERT_EQ(runTool({"import", path("COPY.DBF")}, all.out).status, 0);
  // The rows were exported in PNAME order and appended in that order, so the copy gives the same
  // text in plain record order.
  EXPECT_EQ(runTool({"export", path("COPY.DBF"), "--deleted"}).out, all.out);
}

// Every count the commands write is in the singular for one: a table of
// one field, tag and row, and one of two.
TEST_F(DbftoolTest, CountsOfOneAreSingular) {
  // Adds a plain s only, so the verb in the pack message (remains, remain) is spelled out where it
  // is expected.
  const auto count = [](int c, const std::string& noun) {
    return std::to_string(c) + " " + noun + (c == 1 ? "" : "s");
  };
  // A CSV of one column F1: `rows` rows of `prefix` and the row number.
  const auto csv = [](const std::string& head, int rows, const std::string& prefix) {
    std::string text = head + "\n";
    for (int i = 1; i <= rows; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
  };
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    // A folder for each pass, because create would refuse T.DBF and T1.NTX left by the first one.
    TemporaryDirectory dir("dbftool-counts");
    const std::string table = dir / "T.DBF";
    const auto index = [&dir](int i) { return dir / ("T" + std::to_string(i) + ".NTX"); };
    std::vector<std::string> create = {"create", table};
    for (int i = 1; i <= n; ++i) create.push_back("F" + std::to_string(i) + ":C:5");
    for (int i = 1; i <= n; ++i) {
      create.insert(create.end(), {"--tag", "T" + std::to_string(i) + "=F" + std::to_string(i)});
    }

    ToolRun r = runTool(create);
    EXPECT_EQ(r.out, "created " + table + " with " + count(n, "field") + " and " +
                         count(n, "tag") + "\n");
    // Only F1 is filled; with two fields, F2 stays blank and its tag holds blank keys.
    r = runTool({"import", table}, csv("F1", n, "r"));
    EXPECT_EQ(r.out, "appended " + count(n, "row") + " to " + table + "\n");
    r = runTool({"check", table});
    EXPECT_EQ(r.out, table + ": " + count(n, "record") + ", " + count(n, "tag") + ", consistent\n");
    r = runTool({"reindex", table});
    EXPECT_EQ(r.out, "rebuilt " + count(n, "tag") + " of " + table + " from " +
                         count(n, "record") + "\n");
    // The prefix "T,d" supplies the DELETED() value as well, so this adds n rows already marked
    // deleted beside the n live ones. Pack then removes n and keeps n.
    ASSERT_EQ(runTool({"import", table}, csv("DELETED(),F1", n, "T,d")).status, 0);
    r = runTool({"pack", table});
    EXPECT_EQ(r.out, "removed " + count(n, "deleted record") + " from " + table + "; " +
                         std::to_string(n) + (n == 1 ? " remains, " : " remain, ") +
                         count(n, "tag") + " rebuilt\n");

    // Indexes that know only the first n of 19 + 2n records: 20 + n problems
    // each (every record without its key, and the count), n of them only
    // counted unless --all.
    std::vector<std::string> indexes;
    // Kept as they are right after pack, when they cover n records. Putting them back after the
    // next import makes them out of date but sound in shape.
    for (int i = 1; i <= n; ++i) indexes.push_back(readBytes(index(i)));
    // For n = 1 the table grows to 21 records while the index knows 1: 20 records without a key
    // and 1 wrong count make 21 problems, of which 20 are listed and 1 is counted.
    ASSERT_EQ(runTool({"import", table}, csv("F1", 19 + n, "m")).status, 0);
    for (int i = 1; i <= n; ++i) writeBytes(index(i), indexes[static_cast<size_t>(i - 1)]);
    r = runTool({"check", table});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.out, "T1: ... and " + count(n, "more problem") + "\n")) << r.out;
    EXPECT_TRUE(contains(r.err, "problems found in " + std::to_string(n) + " of " +
                                    count(n, "tag") + ";"))
        << r.err;
    r = runTool({"check", table, "--all"});
    EXPECT_TRUE(contains(r.out, "T1: holds " + count(n, "key") + " for the " +
                                    count(19 + 2 * n, "record") + " it covers\n"))
        << r.out;

    // Input refused: 20 problems listed, the rest counted.
    r = runTool({"import", table}, csv("F1", 20 + n, "toolong"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "dbftool import: ... and " + count(n, "more problem") + "\n"))
        << r.err;
  }
}

TEST_F(DbftoolTest, ExportAndEvalRefuseBadOrdersAndExpressions) {
  createPeople();
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const std::string t = path("PEOPLE.DBF");
  // These are faults in the arguments and not in the data, hence status 2. AMOUNT parses but gives
  // a number, which cannot serve as a filter, while "AMOUNT >" does not parse. The euro sign in
  // the last case has no place in code page 437, so the expression cannot be converted.
  const Case cases[] = {
      {{"export", t, "--tag", "NOSUCH"}, "has no tag NOSUCH"},
      {{"export", t, "--query", "AMOUNT"}, "is not a logical expression"},
      {{"export", t, "--query", "AMOUNT >"}, "(error -"},
      {{"eval", t, "NOSUCH + 1"}, "NOSUCH"},
      {{"eval", t, "NAME", "--tag", "X"}, "has no tag X"},
      {{"eval", t, "NAME = \"\u20AC\""}, "U+20AC"},
  };
  for (const Case& c : cases) {
    ToolRun r = runTool(c.args);
    EXPECT_EQ(r.status, 2) << c.args[2];
    EXPECT_TRUE(contains(r.err, c.why)) << c.args[2] << ": " << r.err;
  }
}

TEST_F(DbftoolTest, EvalPrintsEveryRecordInTagOrder) {
  copyFixture("types", dir_.path());
  ToolRun r = runTool({"eval", path("TYPES.DBF"), "STR(AMOUNT,9,2)+\"|\"+DTOS(BORN)", "--tag",
                       "TAMOUNT"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The inner find gives the first line break and the outer one the second, so two lines are
  // compared. The tag puts negative amounts in order of value: -99999.99 comes before -17.25.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
            "8\t-99999.99|19000101\n2\t   -17.25|19651103\n");
  struct Case {
    const char* expression;
    const char* firstLines;
  };
  // Without a tag the records come in record order. The field AMOUNT prints with its own two
  // decimals, while a computed value prints only the digits it needs: 1234.50 doubled is 2469.
  // Adding 1 to a date moves it one day.
  const Case cases[] = {
      {"NOTES", "1\tFirst memo line.\\r\\nSecond line.\n2\t\n"},
      {"NAME", "1\tSmith     \n2\tbrown     \n"},
      {"AMOUNT", "1\t1234.50\n2\t-17.25\n"},
      {"AMOUNT * 2", "1\t2469\n2\t-34.5\n"},
      {"BORN", "1\t19700215\n2\t19651103\n"},
      {"BORN + 1", "1\t19700216\n2\t19651104\n"},
      {"ACTIVE .AND. DELETED()", "1\tF\n2\tF\n"},
  };
  for (const Case& c : cases) {
    ToolRun e = runTool({"eval", path("TYPES.DBF"), c.expression});
    ASSERT_EQ(e.status, 0) << c.expression << ": " << e.err;
    EXPECT_EQ(e.out.substr(0, std::string(c.firstLines).size()), c.firstLines) << c.expression;
    // One line for each of the 12 records. The count holds for NOTES too only because the line
    // breaks inside a memo are printed as escapes.
    EXPECT_EQ(std::count(e.out.begin(), e.out.end(), '\n'), 12) << c.expression;
  }
  // The ü stored as one byte is printed as UTF-8, and the four blanks that fill the field to 10
  // characters are kept.
  EXPECT_TRUE(contains(runTool({"eval", path("TYPES.DBF"), "NAME"}).out, "12\tm\u00fcller    \n"));
}

TEST_F(DbftoolTest, CheckPassesOnEveryFixtureTable) {
  // The list includes tables without records, whose tags have empty trees that must pass as well.
  const std::pair<const char*, const char*> tables[] = {
      {"types", "TYPES.DBF"},          {"deep", "DEEP.DBF"},
      {"layouts", "CHCKBK.DBF"},       {"layouts", "MILES.DBF"},
      {"layouts", "CARD2.DBF"},        {"layouts/empty", "EMPTY_CHCKBK.DBF"},
      {"layouts/empty", "EMPTY_MILES.DBF"}, {"layouts/empty", "EMPTY_CARD2.DBF"},
  };
  for (const auto& [folder, table] : tables) {
    TemporaryDirectory dir("dbftool-fixture");
    // Check runs on a copy, so the shared fixtures stay as they are even if opening a table writes
    // to it.
    copyFixture(folder, dir.path());
    ToolRun r = runTool({"check", dir / table});
    EXPECT_EQ(r.status, 0) << table << ":\n" << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "consistent")) << table << ": " << r.out;
  }
}

}  // namespace
}  // namespace quillon::testing
