// Tables: records, fields, navigation, seek, unique modes, pack, safety,
// aliases and the error hook.
#include "xbase/table.h"

#include <gtest/gtest.h>

#include <fstream>

#include "xbase/byte_order.h"
#include "xbase/table_test_support.h"

namespace quillon {
namespace {

using testing::addPerson;
using testing::HookRecorder;
using testing::makePeople;
using testing::walk;

// Runs tables from create to close against a storage held in memory, so a test can read the raw
// bytes of a file, alter them or mark them read-only and then open the table again. Many tests
// start from makePeople(), add records and compare the record order that walk() returns with a
// list worked out by hand. HookRecorder collects the errors that reach the hook. storage_ stands
// before env_ because env_ is built on it and must be destroyed first. The last two tests do
// without the fixture: one ends its process, the other loads ready-made files.
class TableTest : public ::testing::Test {
 protected:
  MemoryStorage storage_;
  CODE4 env_{storage_};
};

TEST_F(TableTest, AppendedRecordsReadBackAfterReopen) {
  Table* t = makePeople(env_);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->recordCount(), 0);
  ASSERT_EQ(addPerson(t, "Smith", 1234.5, "19700215"), kEngineOk);
  ASSERT_EQ(addPerson(t, "brown", -17.25, "        ", false), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 2);
  ASSERT_EQ(env_.close(t), kEngineOk);

  // After the close the file must stand on its own: type byte 0x83 (a table with a memo file), the
  // record count at byte 4, the header length at 8 and the record length at 10. The unclean mark
  // is back to 0, and the extra byte in the size is the closing 0x1A.
  std::string bytes = storage_.read("PEOPLE.DBF");
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(b[0], 0x83);
  EXPECT_EQ(getU32(b + 4), 2u);
  EXPECT_EQ(b[kDbfDirtyOffset], 0);
  EXPECT_EQ(bytes.size(), getU16(b + 8) + 2u * getU16(b + 10) + 1);
  EXPECT_EQ(bytes.back(), 0x1A);

  // The name is given in lower case without an extension and still finds PEOPLE.DBF.
  t = env_.open("people");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->go(1), kEngineOk);
  EXPECT_EQ(t->field("NAME")->text(), "Smith     ");
  EXPECT_EQ(t->field("amount")->text(), "  1234.50");
  // Fields count from 1, so 2 is AMOUNT. The table has five, which is why 0 and 6 below give
  // nullptr.
  EXPECT_DOUBLE_EQ(t->field(2)->value(), 1234.5);
  EXPECT_EQ(t->field("BORN")->text(), "19700215");
  EXPECT_TRUE(t->field("ACTIVE")->isTrue());
  ASSERT_EQ(t->go(2), kEngineOk);
  EXPECT_EQ(t->field("AMOUNT")->text(), "   -17.25");
  EXPECT_FALSE(t->field("ACTIVE")->isTrue());
  EXPECT_EQ(t->field(0), nullptr);
  EXPECT_EQ(t->field(6), nullptr);
  EXPECT_EQ(t->field("NOPE"), nullptr);
}

// Character values are padded or cut on the right to the ten places of NAME, while AMOUNT is
// aligned to the right of its nine.
TEST_F(TableTest, FieldAssignmentPadsCutsAndAligns) {
  Table* t = makePeople(env_, "P.DBF", 0, false);
  ASSERT_EQ(t->appendBlank(), kEngineOk);
  struct Case {
    const char* field;
    std::string value;
    std::string stored;
  } cases[] = {
      {"NAME", "ABC", "ABC       "},
      {"NAME", "ABCDEFGHIJKLM", "ABCDEFGHIJ"},
      {"NAME", "", "          "},
      {"AMOUNT", "12.00", "    12.00"},
      {"ACTIVE", "F", "F"},
  };
  for (const Case& c : cases) {
    t->field(c.field)->assign(c.value);
    EXPECT_EQ(t->field(c.field)->text(), c.stored) << c.field << " " << c.value;
  }
  // Written with two decimals this number needs 16 places and AMOUNT has nine, so the field is
  // filled with stars instead of holding a cut number.
  t->field("AMOUNT")->assignDouble(1e12);
  EXPECT_EQ(t->field("AMOUNT")->text(), "*********");
  t->field("AMOUNT")->assignDouble(-0.5);
  EXPECT_EQ(t->field("AMOUNT")->text(), "    -0.50");
  EXPECT_TRUE(t->changed());
  ASSERT_EQ(t->go(1), kEngineOk);  // the move writes the change
  EXPECT_EQ(t->field("AMOUNT")->text(), "    -0.50");
  EXPECT_FALSE(t->changed());
}

TEST_F(TableTest, MemosRoundTripAtBlockBoundaries) {
  Table* t = makePeople(env_, "P.DBF", 0, false);
  // Lengths around the 512-byte block, with our two end marks.
  std::vector<size_t> lengths = {1, 509, 510, 511, 512, 1022, 1024, 3000};
  for (size_t n : lengths) {
    ASSERT_EQ(t->appendStart(), kEngineOk);
    // The letter depends on the length: 509 to 512 give p, q, r and s, so a text read from a
    // neighbour's block would not compare equal.
    std::string text(n, 'a' + static_cast<char>(n % 26));
    ASSERT_EQ(t->field("NOTES")->setMemo(text), kEngineOk);
    ASSERT_EQ(t->append(), kEngineOk);
  }
  ASSERT_EQ(env_.close(t), kEngineOk);
  std::string dbt = storage_.read("P.DBT");
  EXPECT_EQ(dbt.size() % 512, 0u);
  t = env_.open("P.DBF");
  for (size_t i = 0; i < lengths.size(); ++i) {
    ASSERT_EQ(t->go(static_cast<int32_t>(i) + 1), kEngineOk);
    std::string text;
    ASSERT_EQ(t->field("NOTES")->memo(&text), kEngineOk);
    EXPECT_EQ(text, std::string(lengths[i], 'a' + static_cast<char>(lengths[i] % 26)));
  }
  // A changed text goes to new blocks at the end, the old text stays (a
  // crash cannot leave a record with half its change); an empty one clears
  // the field.
  ASSERT_EQ(t->go(8), kEngineOk);
  std::string before(t->field("NOTES")->text());
  std::string dbtBefore = storage_.read("P.DBT");
  t->field("NOTES")->setMemo("short");
  ASSERT_EQ(t->flush(), kEngineOk);
  EXPECT_NE(t->field("NOTES")->text(), before);
  std::string dbtAfter = storage_.read("P.DBT");
  // "short" and its end marks take 7 bytes, which costs one whole block.
  EXPECT_EQ(dbtAfter.size(), dbtBefore.size() + 512);
  // The first block is left out of the comparison because it is the memo file's header, which
  // records the next free block and so changes.
  EXPECT_EQ(dbtAfter.substr(512, dbtBefore.size() - 512), dbtBefore.substr(512));
  std::string text;
  ASSERT_EQ(t->field("NOTES")->memo(&text), kEngineOk);
  EXPECT_EQ(text, "short");
  t->field("NOTES")->setMemo("");
  ASSERT_EQ(t->flush(), kEngineOk);
  EXPECT_EQ(t->field("NOTES")->text(), "          ");
  // The variable starts out filled, so the test shows that reading an empty memo clears it.
  text = "x";
  EXPECT_EQ(t->field("NOTES")->memo(&text), kEngineOk);
  EXPECT_EQ(text, "");
}

TEST_F(TableTest, BadMemoBlockNumbersAreReadErrors) {
  Table* t = makePeople(env_, "P.DBF", 0, false);
  ASSERT_EQ(t->appendBlank(), kEngineOk);
  ASSERT_EQ(env_.close(t), kEngineOk);
  std::string original = storage_.read("P.DBF");
  HookRecorder hook;
  // Three ways for a block number to be bad: past the end of the file, not a number, and 2 to the
  // 32nd, which would wrap to 0 if it were cut to 32 bits.
  for (std::string raw : {"     99999", "12x       ", "4294967296"}) {
    std::string bytes = original;
    // The one record ends right before the final 0x1A.
    bytes.replace(bytes.size() - 1 - 10, 10, raw);
    storage_.write("P.DBF", bytes);
    t = env_.open("P.DBF");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->go(1), kEngineOk);
    std::string text;
    EXPECT_EQ(t->field("NOTES")->memo(&text), kErrRead) << raw;
    EXPECT_EQ(text, "");
    env_.close(t);
  }
  // One report for each bad value shows that the opens and moves raised none of their own.
  EXPECT_EQ(hook.calls.size(), 3u);
}

TEST_F(TableTest, NavigationInRecordOrder) {
  Table* t = makePeople(env_, "P.DBF", 0, false);
  // On an empty table each move gives kEof, whatever its direction.
  EXPECT_EQ(t->top(), kEof);
  EXPECT_EQ(t->bottom(), kEof);
  EXPECT_EQ(t->skip(), kEof);
  EXPECT_TRUE(t->eof());
  for (int i = 0; i < 5; ++i) ASSERT_EQ(addPerson(t, "N" + std::to_string(i), i), kEngineOk);
  EXPECT_EQ(t->top(), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 1);
  // Moving back past the first record gives kBof but stays on record 1, so the next skip(3) counts
  // from there and lands on 4.
  EXPECT_EQ(t->skip(-1), kBof);
  EXPECT_EQ(t->recordNumber(), 1);
  EXPECT_TRUE(t->bof());
  EXPECT_EQ(t->skip(3), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 4);
  // From record 4 two steps pass the last record, 5. The position becomes 6, one more than the
  // record count, and skip(-1) steps back from there to 5.
  EXPECT_EQ(t->skip(2), kEof);
  EXPECT_EQ(t->recordNumber(), 6);
  EXPECT_EQ(t->field("NAME")->text(), "          ");  // blank at the end
  EXPECT_EQ(t->skip(-1), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 5);
  EXPECT_EQ(t->go(0), kEof);
  EXPECT_EQ(t->go(6), kEof);
  // A change at the end of the file has no record to go to.
  t->field("NAME")->assign("nowhere");
  EXPECT_EQ(t->flush(), kEof);
  EXPECT_EQ(t->recordCount(), 5);
  EXPECT_EQ(t->bottom(), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 5);
}

TEST_F(TableTest, TagOrderFollowsKeysAndChanges) {
  Table* t = makePeople(env_);
  const char* names[] = {"delta", "alpha", "charlie", "bravo", "alpha"};
  double amounts[] = {5, -3, 12.5, 0, -100};
  const char* born[] = {"19990101", "        ", "20240229", "19000101", "19990101"};
  for (int i = 0; i < 5; ++i) ASSERT_EQ(addPerson(t, names[i], amounts[i], born[i]), kEngineOk);
  t->select(t->tag("pname"));
  EXPECT_EQ(walk(t), (std::vector<int32_t>{2, 5, 4, 3, 1}));  // equal keys in record order
  t->select(t->tag("PAMOUNT"));
  EXPECT_EQ(walk(t), (std::vector<int32_t>{5, 2, 4, 1, 3}));  // negatives first
  // Records 5 and 1 share the date 19990101. In this descending tag the higher record number comes
  // first, the reverse of the order that equal names have in PNAME.
  t->select(t->tag("PBORN"));                                  // descending, blank last
  EXPECT_EQ(walk(t), (std::vector<int32_t>{3, 5, 1, 4, 2}));
  // A change moves the key; the walk from a record goes on from its key.
  ASSERT_EQ(t->go(4), kEngineOk);
  t->field("BORN")->assign("20300101");
  // The skip writes the change first and goes on from the new key. 20300101 is now the first key
  // of the descending tag, so record 3 follows; going on from the old key 19000101 would have
  // given record 2.
  ASSERT_EQ(t->skip(), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 3);
  EXPECT_EQ(walk(t), (std::vector<int32_t>{4, 3, 5, 1, 2}));
  t->select(nullptr);
  EXPECT_EQ(walk(t), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

TEST_F(TableTest, SeekResults) {
  // The orders to keep in mind are names 2, 4, 1, 3, amounts 2, 3, 1, 4 and dates 4, 1, 2, 3, the
  // last descending with the blank at the end.
  Table* t = makePeople(env_);
  const char* names[] = {"Baker", "Adams", "Clark", "Adams"};
  double amounts[] = {10, -2.5, 7, 10};
  const char* born[] = {"19800101", "19700101", "        ", "19900101"};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(addPerson(t, names[i], amounts[i], born[i]), kEngineOk);
  // No tag is selected yet, so there is no order to search.
  EXPECT_EQ(t->seek("Adams"), kNoTag);
  struct Case {
    const char* tag;
    const char* key;
    int rc;
    int32_t record;
  } cases[] = {
      {"PNAME", "Adams", kEngineOk, 2},  // the first of equal keys
      {"PNAME", "Ad", kEngineOk, 2},     // a prefix is a match
      {"PNAME", "Az", kAfter, 1},        // on the next key
      {"PNAME", "Zed", kEof, 5},
      {"PNAME", "", kEngineOk, 2},
      {"PAMOUNT", "10", kEngineOk, 1},
      {"PAMOUNT", "-2.5", kEngineOk, 2},
      {"PAMOUNT", "8", kAfter, 1},
      {"PAMOUNT", "11", kEof, 5},
      {"PBORN", "19800101", kEngineOk, 1},  // descending: next is the smaller
      {"PBORN", "19850101", kAfter, 1},
      {"PBORN", "19750101", kAfter, 2},
      {"PBORN", "20000101", kAfter, 4},
  };
  // A seek that meets no match stops on the next key in tag order. For amounts 8 leads to 10 in
  // record 1; for the descending dates 19850101 leads to the earlier 19800101, also record 1. Past
  // the last key the record number is 5, one more than the count. The empty key is a prefix of the
  // first name and so matches record 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.key);
    t->select(t->tag(c.tag));
    EXPECT_EQ(t->seek(c.key), c.rc);
    EXPECT_EQ(t->recordNumber(), c.record);
  }
}

// Under mode 20 a refused write leaves every file as it was.
TEST_F(TableTest, UniqueModeTwentyRefusesAndChangesNothing) {
  Table* t = makePeople(env_, "U.DBF", kUniqueRefused);
  ASSERT_EQ(addPerson(t, "Ann", 1), kEngineOk);
  ASSERT_EQ(addPerson(t, "Bob", 2), kEngineOk);
  ASSERT_EQ(t->flush(), kEngineOk);
  // The copy is taken after a flush, so the comparison at the end does not pick up writes that
  // were still waiting.
  std::map<std::string, std::string> before;
  for (const auto& [name, node] : storage_.nodes()) before[name] = node->bytes;

  // The code is set to 0 so that the value read below can come only from the refused append.
  env_.setErrorCode(0);
  EXPECT_EQ(addPerson(t, "Ann", 3), kUniqueRefused);
  EXPECT_EQ(env_.errorCode(), kUniqueRefused);
  EXPECT_EQ(t->recordCount(), 2);
  EXPECT_EQ(t->recordNumber(), 2);  // back where it was
  // A change of an existing record to a taken key, with other keys changed.
  ASSERT_EQ(t->go(2), kEngineOk);
  t->field("NAME")->assign("Ann");
  // This key alone would be accepted by PAMOUNT. Changing it too shows that a refusal by PNAME
  // also keeps the other tags as they were.
  t->field("AMOUNT")->assignDouble(99);
  EXPECT_EQ(t->unlockRecord(), kUniqueRefused);
  // The refusal puts the stored values back into the record buffer, so the flush below has nothing
  // left to write.
  EXPECT_EQ(t->field("NAME")->text(), "Bob       ");
  EXPECT_FALSE(t->changed());
  ASSERT_EQ(t->flush(), kEngineOk);
  for (const auto& [name, node] : storage_.nodes()) {
    // Comparing inside EXPECT_TRUE makes a failure print the file's name and not its whole
    // contents.
    EXPECT_TRUE(before[name] == node->bytes) << name;
  }
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

// Under this mode the second "Ann" is stored as record 2 but gets no key in PNAME, so the record
// count is 3 while a walk by that tag meets only 1 and 3.
TEST_F(TableTest, UniqueModeTwentyFiveWritesWithoutTheKey) {
  Table* t = makePeople(env_, "U.DBF", kUniqueSkipped);
  ASSERT_EQ(addPerson(t, "Ann", 1), kEngineOk);
  ASSERT_EQ(addPerson(t, "Ann", 2), kEngineOk);
  ASSERT_EQ(addPerson(t, "Cy", 3), kEngineOk);
  EXPECT_EQ(t->recordCount(), 3);
  t->select(t->tag("PNAME"));
  EXPECT_EQ(walk(t), (std::vector<int32_t>{1, 3}));
  // Giving record 2 a key of its own puts it in the tag.
  ASSERT_EQ(t->go(2), kEngineOk);
  t->field("NAME")->assign("Bea");
  ASSERT_EQ(t->flush(), kEngineOk);
  EXPECT_EQ(walk(t), (std::vector<int32_t>{1, 2, 3}));
  // The environment's mode governs tags opened from their files.
  ASSERT_EQ(env_.close(t), kEngineOk);
  env_.setUniqueMode(kUniqueRefused);
  t = env_.open("U.DBF");
  // PNAME was created as kUniqueSkipped but takes kUniqueRefused from the environment on
  // reopening. PAMOUNT is not unique, so the setting leaves it at 0.
  EXPECT_EQ(t->tag("PNAME")->uniqueMode(), kUniqueRefused);
  EXPECT_EQ(t->tag("PAMOUNT")->uniqueMode(), 0);
  EXPECT_EQ(addPerson(t, "Cy", 4), kUniqueRefused);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

TEST_F(TableTest, PackRemovesDeletedRowsAndRebuildsTags) {
  Table* t = makePeople(env_);
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(t->appendStart(), kEngineOk);
    // Names fall as record numbers rise: record 1 is N9 and record 10 is N0. After the pack the
    // name order is therefore the exact reverse of the record order, which a tag still holding old
    // record numbers could not give.
    t->field("NAME")->assign("N" + std::to_string(9 - i));
    t->field("NOTES")->setMemo("memo " + std::to_string(i));
    ASSERT_EQ(t->append(), kEngineOk);
  }
  for (int32_t r : {2, 5, 6, 10}) {
    ASSERT_EQ(t->go(r), kEngineOk);
    t->deleteRecord();
    EXPECT_TRUE(t->deleted());
  }
  // Record 5 is marked and then recalled, so only 2, 6 and 10 go. Records 1, 3, 4, 5, 7, 8 and 9
  // become 1 to 7, which gives memos 0, 2, 3, 4, 6, 7 and 8.
  ASSERT_EQ(t->go(5), kEngineOk);
  t->recall();
  ASSERT_EQ(t->flush(), kEngineOk);
  std::string memoBefore = storage_.read("PEOPLE.DBT");
  ASSERT_EQ(t->pack(), kEngineOk);
  EXPECT_EQ(t->recordCount(), 7);
  // Packing leaves the memo file alone. The copied records keep their block numbers, so the texts
  // are still found, and the blocks of removed records stay in the file.
  EXPECT_EQ(storage_.read("PEOPLE.DBT"), memoBefore);
  std::vector<std::string> memos;
  for (int32_t r = 1; r <= 7; ++r) {
    ASSERT_EQ(t->go(r), kEngineOk);
    EXPECT_FALSE(t->deleted());
    std::string m;
    ASSERT_EQ(t->field("NOTES")->memo(&m), kEngineOk);
    memos.push_back(m);
  }
  EXPECT_EQ(memos, (std::vector<std::string>{"memo 0", "memo 2", "memo 3", "memo 4", "memo 6",
                                             "memo 7", "memo 8"}));
  t->select(t->tag("PNAME"));
  EXPECT_EQ(walk(t), (std::vector<int32_t>{7, 6, 5, 4, 3, 2, 1}));
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  ASSERT_EQ(env_.close(t), kEngineOk);
  std::string bytes = storage_.read("PEOPLE.DBF");
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(getU32(b + 4), 7u);
  EXPECT_EQ(bytes.size(), getU16(b + 8) + 7u * getU16(b + 10) + 1);
  EXPECT_FALSE(storage_.exists("PEOPLE.DBF.pack"));
}

TEST_F(TableTest, SafetyAndCreateErrors) {
  HookRecorder hook;
  ASSERT_NE(makePeople(env_, "S.DBF"), nullptr);
  // Once the environment is released, the file left in storage is what makes the second create
  // fail.
  env_.release();
  EXPECT_EQ(makePeople(env_, "S.DBF"), nullptr);  // safety on: the file exists
  ASSERT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(hook.calls[0].code, kErrCreate);
  EXPECT_TRUE(hook.calls[0].withEnvironment);
  env_.setSafety(false);
  Table* t = makePeople(env_, "S.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->recordCount(), 0);
  // Definitions that cannot make a table.
  struct Case {
    const char* name;
    char type;
    int length, decimals;
  } bad[] = {{"", 'C', 10, 0},        {"TOOLONGNAME", 'C', 5, 0}, {"A B", 'C', 5, 0},
             {"X", 'Q', 5, 0},        {"N", 'N', 25, 0},          {"N", 'N', 5, 4},
             {"C", 'C', 0, 0}};
  for (const Case& c : bad) {
    Field4info fields(env_);
    fields.add(c.name, c.type, c.length, c.decimals);
    // Cleared for each case, so the count of 1 below means exactly one report per definition.
    hook.calls.clear();
    EXPECT_EQ(env_.create("BAD.DBF", fields), nullptr) << c.name;
    ASSERT_EQ(hook.calls.size(), 1u);
    EXPECT_EQ(hook.calls[0].code, kErrCreate);
  }
  Field4info twice(env_);
  twice.add("A", 'C', 1, 0);
  // Field names are compared without regard to case, so "A" and "a" clash even though type and
  // length differ.
  twice.add("a", 'N', 3, 0);
  EXPECT_EQ(env_.create("BAD.DBF", twice), nullptr);
  EXPECT_FALSE(storage_.exists("BAD.DBF"));
  // A tag that cannot be made leaves no table behind, so the same create
  // with a good tag then succeeds under safety.
  env_.setSafety(true);
  // The memo field makes the create involve a .DBT as well, so the clean-up after the bad tag has
  // two files to take away.
  Field4info withMemo(env_);
  withMemo.add("NAME", 'C', 10, 0);
  withMemo.add("NOTES", 'M', 10, 0);
  Tag4info badTag(env_);
  badTag.add("TNOPE", "NOSUCHFIELD");
  EXPECT_EQ(env_.create("TAGGED.DBF", withMemo, &badTag), nullptr);
  EXPECT_FALSE(storage_.exists("TAGGED.DBF"));
  EXPECT_FALSE(storage_.exists("TAGGED.DBT"));
  Tag4info goodTag(env_);
  goodTag.add("TNAME", "NAME");
  EXPECT_NE(env_.create("TAGGED.DBF", withMemo, &goodTag), nullptr);
  env_.setSafety(false);
  Tag4info logical(env_);
  // AMOUNT is numeric. A filter must be logical, and this is refused when the index is created,
  // before any record is tested.
  logical.add("T1", "NAME", "AMOUNT");  // a filter that is not logical
  EXPECT_EQ(t->createIndex("", logical), nullptr);
  EXPECT_EQ(hook.calls.back().code, kErrCreate);
  EXPECT_EQ(hook.calls.back().d1, "Expecting logical result.");
}

// The start-up sequence of an application table: open, else create without
// tags, then build the index over whatever files a former run left.
TEST_F(TableTest, OpenElseCreateThenIndexOverOldFiles) {
  // These bytes are not an index at all, so creating the tag later can succeed only by replacing
  // the file, not by opening it.
  storage_.write("CHCKB1.NTX", "left over by an earlier run");
  HookRecorder hook;
  EXPECT_EQ(env_.open("CHCKBK.DBF"), nullptr);
  EXPECT_EQ(env_.errorCode(), kErrNotFound);
  Field4info fields(env_);
  fields.add("KEYTHIS", 'C', 8, 0);
  fields.add("DATECRT", 'D', 8, 0);
  Table* t = env_.create("CHCKBK.DBF", fields);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->nextTag(nullptr), nullptr);
  // A table created without tags gets no group file; createIndex() writes it further down, one tag
  // name to a line.
  EXPECT_FALSE(storage_.exists("CHCKBK.CGP"));
  // The record exists before the index does, so createIndex() has to build its key from the table
  // and the check below has something to compare.
  ASSERT_EQ(t->appendBlank(), kEngineOk);
  Tag4info tags(env_);
  tags.add("CHCKB1", "KEYTHIS", "", kUniqueRefused);
  tags.add("CHCKB2", "DATECRT");
  EXPECT_EQ(t->createIndex("CHCKBK.DBF", tags), nullptr);  // safety on
  EXPECT_EQ(hook.calls.back().code, kErrCreate);
  // The refused createIndex() must leave the old file byte for byte as it was.
  EXPECT_EQ(storage_.read("CHCKB1.NTX"), "left over by an earlier run");
  env_.setSafety(false);
  Index* index = t->createIndex("CHCKBK.DBF", tags);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->tags().size(), 2u);
  EXPECT_EQ(storage_.read("CHCKBK.CGP"), "CHCKB1\r\nCHCKB2\r\n");
  EXPECT_EQ(t->tag("CHCKB1")->uniqueMode(), kUniqueRefused);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  // With safety on, building it again is refused and the open one stays.
  env_.setSafety(true);
  EXPECT_EQ(t->createIndex("", tags), nullptr);
  EXPECT_NE(t->tag("CHCKB1"), nullptr);
  // Without, it replaces the open index.
  env_.setSafety(false);
  ASSERT_NE(t->createIndex("", tags), nullptr);
  // A count of 1 shows that the open index was replaced and not joined by a second one with the
  // same tags.
  EXPECT_EQ(t->indexes().size(), 1u);
  ASSERT_EQ(env_.close(t), kEngineOk);
  t = env_.open("CHCKBK");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->tag("CHCKB2"), nullptr);
}

TEST_F(TableTest, AliasesAndTagLists) {
  Table* t = makePeople(env_, "people.dbf");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->alias(), "PEOPLE");
  EXPECT_EQ(env_.table("people"), t);
  t->setAlias("card2_and_more");
  // An alias is put in upper case and cut to ten characters. Lookup ignores case, and the former
  // alias no longer finds the table.
  EXPECT_EQ(t->alias(), "CARD2_AND_");
  EXPECT_EQ(env_.table("Card2_And_"), t);
  EXPECT_EQ(env_.table("PEOPLE"), nullptr);
  // Companion files take the case of the table's extension.
  EXPECT_TRUE(storage_.nodes().count("people.dbt"));
  EXPECT_TRUE(storage_.nodes().count("people.cgp"));
  EXPECT_TRUE(storage_.nodes().count("PNAME.ntx"));
  EXPECT_EQ(storage_.read("people.cgp"), "PNAME\r\nPAMOUNT\r\nPBORN\r\n");
  // nullptr asks for the end of the list in the direction of travel: the first tag for nextTag(),
  // the last for previousTag(). Stepping past either end gives nullptr again, which lets a loop
  // start and stop on the same value.
  Tag* first = t->nextTag(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "PNAME");
  EXPECT_EQ(t->nextTag(first)->name(), "PAMOUNT");
  EXPECT_EQ(t->previousTag(nullptr)->name(), "PBORN");
  EXPECT_EQ(t->previousTag(first), nullptr);
  EXPECT_EQ(t->nextTag(t->previousTag(nullptr)), nullptr);
  EXPECT_EQ(t->tag("pamount"), t->nextTag(first));
  EXPECT_EQ(t->tag("none"), nullptr);
}

TEST_F(TableTest, OpeningWithAndWithoutTheGroup) {
  ASSERT_EQ(env_.close(makePeople(env_)), kEngineOk);
  // With automatic opening off the table comes up without tags although its group file is there,
  // and openIndex() then loads the whole group by name.
  env_.setAutoOpen(false);
  Table* t = env_.open("PEOPLE.DBF");
  EXPECT_EQ(t->nextTag(nullptr), nullptr);
  ASSERT_NE(t->openIndex("PEOPLE"), nullptr);
  EXPECT_NE(t->tag("PBORN"), nullptr);
  env_.close(t);
  env_.setAutoOpen(true);
  storage_.remove("PEOPLE.CGP");  // no group file is no error
  HookRecorder hook;
  t = env_.open("PEOPLE.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(hook.calls.empty());
  EXPECT_EQ(t->nextTag(nullptr), nullptr);
  // A single .NTX can be opened without a group file; its tag is named after the file.
  ASSERT_NE(t->openIndex("PNAME.NTX"), nullptr);
  EXPECT_EQ(t->nextTag(nullptr)->name(), "PNAME");
}

TEST_F(TableTest, OpenErrorsGoThroughTheHook) {
  HookRecorder hook;
  EXPECT_EQ(env_.open("MISSING"), nullptr);
  ASSERT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(hook.calls[0].code, kErrNotFound);
  EXPECT_EQ(hook.calls[0].d2, "MISSING.DBF");
  // With open errors off a missing file gives the code kNoOpen and does not reach the hook, so the
  // number of calls stays at 1.
  env_.setOpenErrors(false);
  EXPECT_EQ(env_.open("MISSING"), nullptr);
  ASSERT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(env_.errorCode(), kNoOpen);
  // A second environment (another program) cannot open an open table.
  ASSERT_NE(makePeople(env_), nullptr);
  // It shares storage_ but has a table list of its own, so what stops it is the lock held by env_
  // and not the rule that one environment opens a table once.
  CODE4 other(storage_);
  EXPECT_EQ(other.open("PEOPLE.DBF"), nullptr);
  EXPECT_EQ(hook.calls.back().code, kErrOpen);
  // Without exclusive open there is no lock.
  other.setExclusive(false);
  EXPECT_NE(other.open("PEOPLE.DBF"), nullptr);
  // One environment opens a table once.
  env_.setOpenErrors(true);
  EXPECT_EQ(env_.open("people"), nullptr);
  EXPECT_EQ(hook.calls.back().code, kErrOpen);
}

TEST_F(TableTest, ATableThatMayNotBeWrittenOpensForReading) {
  Table* t = makePeople(env_, "RO.DBF");
  ASSERT_EQ(addPerson(t, "Ann", 1), kEngineOk);
  ASSERT_EQ(env_.close(t), kEngineOk);
  // The files are marked after the close, so the table is complete and clean when it is opened
  // again.
  for (auto& [name, node] : storage_.nodes()) node->readOnly = true;
  std::map<std::string, std::string> before;
  for (const auto& [name, node] : storage_.nodes()) before[name] = node->bytes;
  HookRecorder hook;
  t = env_.open("RO.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->readOnly());
  t->select(t->tag("PNAME"));
  ASSERT_EQ(t->seek("Ann"), kEngineOk);
  std::string memo;
  EXPECT_EQ(t->field("NOTES")->memo(&memo), kEngineOk);
  // Falling back to read-only is not reported as an error; the caller learns of it from
  // readOnly().
  EXPECT_TRUE(hook.calls.empty());
  t->field("NAME")->assign("Bob");
  // The change is accepted in the buffer and refused only when it is to be written, after which
  // the buffer shows the stored name again.
  EXPECT_EQ(t->unlockRecord(), kErrPermission);
  EXPECT_EQ(t->field("NAME")->text(), "Ann       ");
  EXPECT_EQ(addPerson(t, "Cy", 2), kErrPermission);
  EXPECT_EQ(t->pack(), kErrPermission);
  EXPECT_EQ(t->reindex(), kErrPermission);
  ASSERT_EQ(env_.close(t), kEngineOk);
  for (const auto& [name, node] : storage_.nodes()) EXPECT_TRUE(before[name] == node->bytes) << name;
}

TEST_F(TableTest, ExpressionsThroughTheEngine) {
  Table* t = makePeople(env_);
  ASSERT_EQ(addPerson(t, "Ann", 5), kEngineOk);
  HookRecorder hook;
  // NAME holds "Ann" padded to ten places, yet it equals "An": the comparison goes only as far as
  // the right-hand text.
  std::unique_ptr<TableExpression> e = t->parse("AMOUNT > 3 .AND. NAME = \"An\"");
  ASSERT_NE(e, nullptr);
  bool yes = false;
  EXPECT_EQ(e->evaluateLogical(&yes), kEngineOk);
  EXPECT_TRUE(yes);
  EXPECT_EQ(e->source(), "AMOUNT > 3 .AND. NAME = \"An\"");
  std::unique_ptr<TableExpression> n = t->parse("AMOUNT * 2");
  ASSERT_NE(n, nullptr);
  Value v;
  EXPECT_EQ(n->evaluate(&v), kEngineOk);
  EXPECT_DOUBLE_EQ(v.number, 10);
  // The same expression evaluates well as a number. Asking it for a logical result is what fails,
  // with one report to the hook.
  EXPECT_EQ(n->evaluateLogical(&yes), kErrExprResult);
  ASSERT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(hook.calls[0].d1, "Expecting logical result.");
  EXPECT_EQ(t->parse("NOSUCH = 1"), nullptr);
  ASSERT_EQ(hook.calls.size(), 2u);
  EXPECT_LT(hook.calls[1].code, 0);
}

TEST(EngineFatal, CallsTheHookWithoutEnvironmentAndExits) {
  // The statement runs in a process of its own, so the exit does not end the test run and the hook
  // set here does not reach other tests. The hook prints its word only for a null environment with
  // the expected code, and the test looks for that word on stderr.
  EXPECT_EXIT(
      {
        setErrorHook([](CODE4* env, int code, const char*, const char*, const char*) {
          if (env == nullptr && code == kErrMemory) std::fputs("hooked", stderr);
        });
        engineFatal(kErrMemory, "out of memory");
      },
      ::testing::ExitedWithCode(1), "hooked");
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// Skipping from a record that a tag leaves out goes on from where its key
// would stand.
TEST(TableFilteredTag, SkipsFromARecordTheFilterLeavesOut) {
  // The fixture files are copied into memory, so nothing done here can alter them on disk. Binary
  // mode keeps their bytes from being translated on the way.
  MemoryStorage storage;
  std::string dir = std::string(QUILLON_FIXTURE_DIR) + "/types/";
  for (const char* f : {"TYPES.DBF", "TYPES.DBT", "TYPES.CGP", "TNAME.NTX", "TAMOUNT.NTX",
                        "TBORN.NTX", "TUNAME.NTX", "TDESC.NTX", "TFOR.NTX"}) {
    std::ifstream in(dir + f, std::ios::binary);
    storage.write(f, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  CODE4 env(storage);
  Table* t = env.open("TYPES");
  ASSERT_NE(t, nullptr);
  t->select(t->tag("TFOR"));  // QTY FOR AMOUNT > 0: record 2 (QTY -3) is left out
  ASSERT_EQ(t->go(2), kEngineOk);
  EXPECT_EQ(t->skip(), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 12);  // QTY -1, the first key after -3
  ASSERT_EQ(t->go(2), kEngineOk);
  // No key stands before -3, so the move back gives kBof and lands on the first key of the tag,
  // record 12.
  EXPECT_EQ(t->skip(-1), kBof);
  EXPECT_EQ(t->recordNumber(), 12);
  ASSERT_EQ(t->go(6), kEngineOk);     // QTY blank = 0, left out (AMOUNT blank)
  EXPECT_EQ(t->skip(), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 9);    // QTY 1
  // Key 0 would stand between -1 in record 12 and 1 in record 9, so the two directions from record
  // 6 lead to those two neighbours.
  ASSERT_EQ(t->go(6), kEngineOk);
  EXPECT_EQ(t->skip(-1), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 12);
  // The unique tag left record 4 out: it stands after record 1's equal key.
  t->select(t->tag("TUNAME"));
  ASSERT_EQ(t->go(4), kEngineOk);
  // Record 4 has the key "SMITH", which the tag holds for record 1. The skip must pass that equal
  // key and not stop on it.
  EXPECT_EQ(t->skip(), kEngineOk);
  EXPECT_EQ(t->recordNumber(), 10);  // "ZED" follows "SMITH"
}

}  // namespace
}  // namespace quillon
