// dbftool check on tables damaged on purpose: each fault is found, listed
// and answered with exit status 1; reindex mends what the records can mend.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "dbftool/dbftool_test_support.h"
#include "platform/file_system.h"

namespace quillon::testing {
namespace {

// Record r of the transaction fixture: header 513 bytes, records 128.
size_t recordAt(int r) { return 513 + static_cast<size_t>(r - 1) * 128; }
// One byte for the deletion mark, 8 for KEYTHIS and 8 for each date: 1 + 8 + 8 + 8 = 25. As
// recordAt(5) is 513 + 4 * 128 = 1025, the ACCOUNT_ID of record 5 starts at byte 1050 of the file.
constexpr size_t kAccountId = 25;  // after the deletion byte, KEYTHIS and two dates

// Each case damages one file in its own copy of the fixture and names pieces of text that check
// must print. The edits patch the bytes of a single file, so the table and its indexes no longer
// agree.
TEST(CheckDamage, EachFaultIsListed) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dir)> damage;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"a record changed behind the index's back",
       [](const std::string& d) {
         std::string dbf = readBytes(d + "/CHCKBK.DBF");
         // The new value has 12 bytes like the old one, so no later byte moves. CHCKB4.NTX is left
         // alone and still holds CARD-3003 for record 5, which makes that key stale.
         dbf.replace(recordAt(5) + kAccountId, 12, "ZZZ-9999    ");
         writeBytes(d + "/CHCKBK.DBF", dbf);
       },
       {"CHCKB4: record 5 has the stale key \"CARD-3003   \" (its fields give \"ZZZ-9999    \")"}},
      {"two keys swapped in a page",
       [](const std::string& d) {
         editIndex(d + "/CHCKB6.NTX", [](Ntx& n) {
           // The first and the last key: the tree is one leaf.
           size_t last = n.root() + 2 + 2 * (u16(n.bytes, n.root()) - 1);
           // A page starts with its key count, followed by one 2-byte offset per key. With 40 keys
           // the first offset stands at root + 2 and the last at root + 2 + 2 * 39 = root + 80.
           // Swapping the two offsets changes the order of the keys while the items themselves
           // stay where they are.
           uint16_t a = u16(n.bytes, n.root() + 2), b = u16(n.bytes, last);
           put16(&n.bytes, n.root() + 2, b);
           put16(&n.bytes, last, a);
         });
       },
       {"CHCKB6: key of record", "stands after the greater key of record"}},
      {"the last key of a page lost",
       [](const std::string& d) {
         editIndex(d + "/CHCKB8.NTX", [](Ntx& n) {
           // The count goes from 40 to 39 while the item and its offset stay in the page. A walk
           // by the count ends one key early, so one record has no key and the totals differ.
           put16(&n.bytes, n.root(), static_cast<uint16_t>(u16(n.bytes, n.root()) - 1));
         });
       },
       {"has no key", "CHCKB8: holds 39 keys for the 40 records it covers"}},
      {"a page count past its room",
       [](const std::string& d) {
         // 999 offsets of 2 bytes would take 1998 bytes, more than a page of 1024 has. A page
         // refused for this yields no keys, so its records are reported as well, from record 1 on.
         editIndex(d + "/CHCKB2.NTX", [](Ntx& n) { put16(&n.bytes, n.root(), 999); });
       },
       {"CHCKB2: page 1024: damaged page", "CHCKB2: record 1 has no key"}},
      {"a key for a record the table lacks",
       [](const std::string& d) {
         // An item is a 4-byte child page, a 4-byte record number and then the key, so + 4 reaches
         // the record number of the first key.
         editIndex(d + "/CHCKB3.NTX", [](Ntx& n) { put32(&n.bytes, n.item(n.root(), 0) + 4, 999); });
       },
       {"for record 999, which the table does not have"}},
      {"a record keyed twice in a unique tag",
       [](const std::string& d) {
         editIndex(d + "/CHCKB1.NTX", [](Ntx& n) {
           size_t first = n.item(n.root(), 0), second = n.item(n.root(), 1);
           // All 8 + keyLength bytes are copied, the record number along with the key. The second
           // item becomes a twin of the first, so record 1 is met twice.
           n.bytes.replace(second, 8 + n.keyLength(), n.bytes.substr(first, 8 + n.keyLength()));
         });
       },
       {"CHCKB1: record 1 has two keys"}},
      {"a unique key held by two records",
       [](const std::string& d) {
         editIndex(d + "/CHCKB1.NTX", [](Ntx& n) {
           size_t first = n.item(n.root(), 0), second = n.item(n.root(), 1);
           // Here the copy starts at + 8, so the second item takes the first one's key but keeps
           // its own record number, 2. One edit thus gives two problems: a unique key with two
           // holders, and a key that record 2's fields do not give.
           n.bytes.replace(second + 8, n.keyLength(), n.bytes.substr(first + 8, n.keyLength()));
         });
       },
       {"CHCKB1: unique key \"00000000\" is held by records 1, 2",
        "CHCKB1: record 2 has the stale key \"00000000\""}},
      {"an index file that is no index",
       [](const std::string& d) {
         editIndex(d + "/CHCKB11.NTX", [](Ntx& n) { put16(&n.bytes, 0, 0x4242); });
       },
       {"CHCKB11: Not a correct index file", "CHCKB11: it is not an index file (signature)"}},
      {"an index file missing",
       [](const std::string& d) { removeTree(d + "/CHCKB4.NTX"); },
       {"CHCKB4: Opening an index file"}},
  };
  for (const Case& c : cases) {
    TemporaryDirectory dir("dbftool-damage");
    copyFixture("layouts", dir.path());
    c.damage(dir.path());
    ToolRun r = runTool({"check", dir / "CHCKBK.DBF"});
    EXPECT_EQ(r.status, 1) << c.what << ":\n" << r.out << r.err;
    // The wanted texts need only occur somewhere in the output, since one fault may bring further
    // problems that its case does not list.
    for (const std::string& p : c.problems) {
      EXPECT_NE(r.out.find(p), std::string::npos) << c.what << ": wanted " << p << " in\n" << r.out;
    }
    EXPECT_NE(r.err.find("problems found"), std::string::npos) << r.err;
  }
}

TEST(CheckDamage, PagesReachedTwiceAreWalkedOnce) {
  TemporaryDirectory dir("dbftool-damage");
  copyFixture("deep", dir.path());
  // Every child of the three-level tree's root points at its first child.
  editIndex(dir / "DEEPC.NTX", [](Ntx& n) {
    uint32_t firstChild = u32(n.bytes, n.item(n.root(), 0));
    // A branch page with n keys has n + 1 children, the last of them in an item without a key,
    // hence the <= in the loop. Item 0 is skipped because it already holds the first child.
    for (int i = 1; i <= u16(n.bytes, n.root()); ++i) put32(&n.bytes, n.item(n.root(), i), firstChild);
  });
  auto start = std::chrono::steady_clock::now();
  ToolRun r = runTool({"check", dir / "DEEP.DBF", "--all"});
  // Following every pointer would walk the same subtree once per item of the root. The time limit
  // catches a walk that does not remember the pages it has seen.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("DEEPC: page "), std::string::npos);
  EXPECT_NE(r.out.find("reached a second time"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("DEEPN:"), std::string::npos) << "the other tag is sound:\n" << r.out;
}

TEST(CheckDamage, ListsTwentyProblemsPerTagUnlessAll) {
  TemporaryDirectory dir("dbftool-damage");
  copyFixture("layouts", dir.path());
  std::string dbf = readBytes(dir / "CHCKBK.DBF");
  // Overwriting the first character of ACCOUNT_ID in records 1 to 30 gives CHCKB4 30 stale keys.
  // Without --all, 20 are listed and 30 - 20 = 10 are only counted.
  for (int r = 1; r <= 30; ++r) dbf.replace(recordAt(r) + kAccountId, 1, "#");
  writeBytes(dir / "CHCKBK.DBF", dbf);
  ToolRun some = runTool({"check", dir / "CHCKBK.DBF"});
  EXPECT_NE(some.out.find("CHCKB4: ... and 10 more problems"), std::string::npos) << some.out;
  ToolRun all = runTool({"check", dir / "CHCKBK.DBF", "--all"});
  EXPECT_NE(all.out.find("CHCKB4: record 30 has the stale key"), std::string::npos) << all.out;
}

// A damaged index header: check and reindex agree on what can be rebuilt
// from what the file still holds, and on what must be given with --tag.
TEST(CheckDamage, DamagedIndexHeadersAreRebuiltOrAskedFor) {
  // recoverable tells whether the damaged file still holds a usable key expression and flags.
  // Where it is false, check must print the --tag command to run, and a plain reindex must refuse.
  struct Case {
    const char* what;
    const char* tag;
    std::function<void(const std::string& file)> damage;
    bool recoverable;
    const char* why;  // in check's and reindex's words
  };
  // The inner function keeps its own copy of length, because it is called from the table of cases
  // after resize has returned.
  auto resize = [](size_t length) {
    return [length](const std::string& f) { std::filesystem::resize_file(f, length); };
  };
  // The edits reach the header by offset: root page at 4, key length at 14, key expression from
  // 22. A cut at 600 keeps the expression and the flags, a cut at 100 loses the flags, and a cut
  // at 26 leaves 26 - 22 = 4 bytes of the expression, the USER of USER_CODE.
  const Case cases[] = {
      {"root 0", "CHCKB11", [](const std::string& f) { editIndex(f, [](Ntx& n) { put32(&n.bytes, 4, 0); }); },
       true, "root page outside the file"},
      {"root past the end", "CHCKB11",
       [](const std::string& f) { editIndex(f, [](Ntx& n) { put32(&n.bytes, 4, 1u << 30); }); }, true,
       "root page outside the file"},
      {"key length 0", "CHCKB6", [](const std::string& f) { editIndex(f, [](Ntx& n) { put16(&n.bytes, 14, 0); }); },
       true, "key length does not fit a page"},
      {"key length 400", "CHCKB6",
       [](const std::string& f) { editIndex(f, [](Ntx& n) { put16(&n.bytes, 14, 400); }); }, true,
       "key length does not fit a page"},
      {"a unique tag cut inside its header", "CHCKB1", resize(600), true,
       "index file shorter than its header"},
      {"cut before its flags", "CHCKB11", resize(100), false,
       "the index file is cut off before its unique and descending flags"},
      {"cut inside its key expression", "CHCKB11", resize(26), false,
       "its key expression is cut off or damaged"},
      {"emptied", "CHCKB11", resize(0), false, "the index file is empty"},
      {"removed", "CHCKB11", [](const std::string& f) { removeTree(f); }, false,
       "the index file is missing"},
      {"a key the table cannot read", "CHCKB11",
       [](const std::string& f) {
         editIndex(f, [](Ntx& n) {
           // The length 10 is given because a string built from the literal alone would end at the
           // first zero byte. Ten bytes cover the 9 of USER_CODE and the zero after it, so nothing
           // of the old expression is left. Root 0 then keeps the index from opening, as in the
           // first case.
           n.bytes.replace(22, 10, std::string("NOSUCH\0\0\0\0", 10));
           put32(&n.bytes, 4, 0);
         });
       },
       false, "its key expression NOSUCH does not fit the table"},
  };
  for (const Case& c : cases) {
    TemporaryDirectory dir("dbftool-header");
    copyFixture("layouts", dir.path());
    const std::string table = dir / "CHCKBK.DBF";
    const std::string tag = c.tag;
    // Taken before the damage, for comparison with the rebuilt index. A clean check alone would
    // not do, since it holds a tag against its own key expression, even a wrong one.
    const std::string order = runTool({"export", table, "--tag", tag}).out;
    c.damage(dir / (tag + ".NTX"));
    const std::string damaged = readBytes(dir / (tag + ".NTX"));

    ToolRun check = runTool({"check", table});
    EXPECT_EQ(check.status, 1) << c.what;
    EXPECT_TRUE(contains(check.out, tag + ": ")) << c.what << ":\n" << check.out;
    EXPECT_TRUE(contains(check.out, c.why)) << c.what << ":\n" << check.out;
    const std::string option = "--tag " + tag + "=EXPR[:unique][:descending]";
    // An equality rather than a plain expectation: the command must appear for a lost definition
    // and must not appear for one that reindex can recover by itself.
    EXPECT_EQ(contains(check.out, "dbftool reindex " + table + " " + option), !c.recoverable)
        << c.what << ":\n" << check.out;
    EXPECT_TRUE(contains(check.err, "dbftool reindex rebuilds the tags")) << check.err;

    ToolRun reindex = runTool({"reindex", table});
    if (c.recoverable) {
      EXPECT_EQ(reindex.status, 0) << c.what << ": " << reindex.err;
      EXPECT_TRUE(contains(reindex.err, "written anew")) << c.what << ": " << reindex.err;
    } else {
      EXPECT_EQ(reindex.status, 2) << c.what;
      EXPECT_TRUE(contains(reindex.err, c.why)) << c.what << ": " << reindex.err;
      EXPECT_TRUE(contains(reindex.err, "give its key with --tag " + tag + "=EXPR")) << reindex.err;
      EXPECT_TRUE(contains(reindex.err, "nothing was changed")) << reindex.err;
      // A refused reindex must leave the index file byte for byte as it was. A removed file counts
      // as empty here, so the comparison also shows that none was created.
      EXPECT_EQ(isFile(dir / (tag + ".NTX")) ? readBytes(dir / (tag + ".NTX")) : "", damaged) << c.what;
      reindex = runTool({"reindex", table, "--tag", tag + "=USER_CODE"});
      EXPECT_EQ(reindex.status, 0) << c.what << ": " << reindex.err;
    }
    ToolRun after = runTool({"check", table});
    EXPECT_EQ(after.status, 0) << c.what << ":\n" << after.out << after.err;
    EXPECT_EQ(runTool({"export", table, "--tag", tag}).out, order) << c.what;
    // The unique flag is looked at separately, because a rebuild that dropped it could still pass
    // the check and export the same order.
    if (tag == "CHCKB1") {
      EXPECT_TRUE(contains(runTool({"info", table}).out, "CHCKB1   KEYTHIS     unique")) << c.what;
    }
  }
}

// An unclean close and a root page of 0 come together here. Check works on a copy but must still
// report the tag by its name, and reindex must both rebuild the index and clear the mark in byte
// 14.
TEST(CheckDamage, ADamagedHeaderOfATableNotClosedCleanly) {
  TemporaryDirectory dir("dbftool-header");
  copyFixture("layouts", dir.path());
  const std::string table = dir / "CHCKBK.DBF";
  std::string dbf = readBytes(table);
  dbf[14] = 1;  // the unclean-close mark
  writeBytes(table, dbf);
  editIndex(dir / "CHCKB6.NTX", [](Ntx& n) { put32(&n.bytes, 4, 0); });
  ToolRun check = runTool({"check", table});
  EXPECT_EQ(check.status, 1);
  EXPECT_TRUE(contains(check.out, "CHCKB6: Not a correct index file")) << check.out;
  EXPECT_TRUE(contains(check.err, "checking its indexes as they stand on a copy")) << check.err;
  ToolRun reindex = runTool({"reindex", table});
  EXPECT_EQ(reindex.status, 0) << reindex.err;
  EXPECT_EQ(readBytes(table)[14], '\0');
  EXPECT_EQ(runTool({"check", table}).status, 0);
}

TEST(CheckDamage, AGroupThatNamesIndexFilesWithTheirExtension) {
  TemporaryDirectory dir("dbftool-header");
  copyFixture("layouts", dir.path());
  const std::string table = dir / "CHCKBK.DBF";
  // The group now lists just two tags, each with its extension. Check must suggest CHCKB11 without
  // .NTX, and reindex must match that short name to the entry CHCKB11.NTX.
  writeBytes(dir / "CHCKBK.CGP", "CHCKB4.NTX\r\nCHCKB11.NTX\r\n");
  writeBytes(dir / "CHCKB11.NTX", "");
  ToolRun check = runTool({"check", table});
  EXPECT_TRUE(contains(check.out, "--tag CHCKB11=EXPR[:unique][:descending]")) << check.out;
  ToolRun reindex = runTool({"reindex", table, "--tag", "CHCKB11=USER_CODE"});
  EXPECT_EQ(reindex.status, 0) << reindex.err;
  EXPECT_EQ(runTool({"check", table}).status, 0);
}

TEST(CheckDamage, ReindexRefusesATagTheGroupDoesNotList) {
  TemporaryDirectory dir("dbftool-header");
  copyFixture("layouts", dir.path());
  const std::string before = readBytes(dir / "CHCKB4.NTX");
  ToolRun r = runTool({"reindex", dir / "CHCKBK.DBF", "--tag", "NOSUCH=USER_CODE"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, "the group file lists no tag NOSUCH")) << r.err;
  // Every definition is checked before any file is written.
  const std::string table = readBytes(dir / "CHCKBK.DBF");
  // The first definition is good and the second names a field the table lacks. A reindex that
  // wrote each tag as it read it would have touched CHCKB4 before refusing CHCKB11.
  r = runTool({"reindex", dir / "CHCKBK.DBF", "--tag", "CHCKB4=ACCOUNT_ID", "--tag", "CHCKB11=NOSUCH"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, "NOSUCH")) << r.err;
  EXPECT_EQ(readBytes(dir / "CHCKB4.NTX"), before);
  EXPECT_EQ(readBytes(dir / "CHCKBK.DBF"), table);
}

TEST(CheckDamage, ReindexMendsWhatTheRecordsSay) {
  TemporaryDirectory dir("dbftool-damage");
  copyFixture("layouts", dir.path());
  std::string dbf = readBytes(dir / "CHCKBK.DBF");
  dbf.replace(recordAt(5) + kAccountId, 12, "ZZZ-9999    ");
  writeBytes(dir / "CHCKBK.DBF", dbf);
  // A count of 3 hides the other keys of the root page, so the rebuild has to take its keys from
  // the records and not from the old index.
  editIndex(dir / "CHCKB6.NTX", [](Ntx& n) { put16(&n.bytes, n.root(), 3); });
  // If the damage went unnoticed, the rest would prove nothing about mending, so the test ends
  // here.
  ASSERT_EQ(runTool({"check", dir / "CHCKBK.DBF"}).status, 1);
  ToolRun r = runTool({"reindex", dir / "CHCKBK.DBF"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("rebuilt 7 tags"), std::string::npos) << r.out;
  ToolRun after = runTool({"check", dir / "CHCKBK.DBF"});
  EXPECT_EQ(after.status, 0) << after.out;
  EXPECT_EQ(runTool({"export", dir / "CHCKBK.DBF", "--tag", "CHCKB4"}).out.rfind("ZZZ-9999"),
            runTool({"export", dir / "CHCKBK.DBF", "--tag", "CHCKB4"}).out.find("ZZZ-9999"));
}

}  // namespace
}  // namespace quillon::testing
