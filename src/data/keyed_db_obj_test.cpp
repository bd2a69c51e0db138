// Key generation against real tables: the base-36 successor of the
// greatest key, malformed keys, the missing key tag, the tag selection
// kept, the unique tag refusing a duplicate, and the table definitions.
#include "data/keyed_db_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_result.h"
#include "data/record_key.h"
#include "data/record_test_support.h"

namespace quillon {
namespace {

using testing::RecordTest;
using testing::SampleRecord;

// The length is fixed at 8 because the key field is not trimmed, so a key that was not set reads
// as 8 blanks.
std::string keyOf(const KeyedDbObj& r) { return std::string(r.KeyField().Bytes(), 8); }

class KeyedDbObjTest : public RecordTest {};

TEST_F(KeyedDbObjTest, NewRecordTakesTheSuccessorOfTheGreatestKey) {
  // The keys are listed in record order, but the greatest one is found through the key tag, so
  // 00000009 stored before 00000003 still leads to 0000000A. In 0ZZZZZZZ the seven Zs turn to 0
  // one after the other and the last carry makes the leading 0 a 1.
  struct Case {
    std::vector<std::string> keys;  // in the table, in record order
    int result;
    std::string key;  // the new record's key ("" when none is set)
  } cases[] = {
      {{}, 0, "00000000"},
      {{"00000000"}, 0, "00000001"},
      {{"00000009", "00000003"}, 0, "0000000A"},
      {{"0000000Z"}, 0, "00000010"},
      {{"0ZZZZZZZ", "00000001"}, 0, "10000000"},
      {{"ZZZZZZZZ"}, 0, "00000000"},
      {{"00000001", "0000000a"}, kErrBadKey, ""},
      {{"        "}, kErrBadKey, ""},
      {{"0000 001"}, kErrBadKey, ""},
      {{"0000001"}, kErrBadKey, ""},  // seven characters: blank-padded
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has a table of its own, KEYS0, KEYS1 and so on, so keys from one case cannot raise
    // the greatest key of the next.
    const std::string name = "KEYS" + std::to_string(n++);
    SCOPED_TRACE(name);
    Table* t = createSample(name);
    ASSERT_NE(t, nullptr);
    for (const std::string& k : c.keys) ASSERT_EQ(appendRaw(t, k), kEngineOk);
    // A tag other than the key tag is selected before the append. If SetAppend left its own tag
    // selected, on success or on a malformed key, the comparison after it would show that.
    Tag* dates = t->tag(DbObject::MakeTagName(name, 2));
    ASSERT_NE(dates, nullptr);
    t->select(dates);

    SampleRecord r;
    EXPECT_EQ(r.SetAppend(t), c.result);
    EXPECT_EQ(t->selected(), dates) << "the selected tag is restored";
    if (c.result == 0) {
      EXPECT_EQ(keyOf(r), c.key);
      EXPECT_TRUE(r.KeyField().IsChanged());
    } else {
      EXPECT_EQ(keyOf(r), "        ") << "no key is set";
    }
    ASSERT_EQ(env_.close(t), kEngineOk);
  }
}

// Each record is saved before the next one is prepared. The greatest key in the table therefore
// moves on by one each time, starting from the empty table's 00000000.
TEST_F(KeyedDbObjTest, SuccessiveAppendsCountUp) {
  Table* t = createSample();
  ASSERT_NE(t, nullptr);
  for (const char* expected : {"00000000", "00000001", "00000002"}) {
    SampleRecord r;
    ASSERT_EQ(r.SetAppend(t), 0);
    EXPECT_EQ(keyOf(r), expected);
    ASSERT_EQ(r.Save(), 0);
  }
  EXPECT_EQ(t->recordCount(), 3);
}

// The greatest key is ZZZZZZZZ, whose successor drops its last carry and becomes 00000000, a key
// the first record already holds. SetAppend does not look for duplicates, so it succeeds, and the
// clash appears at Save.
TEST_F(KeyedDbObjTest, WrappedKeyIsRefusedByTheUniqueTag) {
  Table* t = createSample();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(appendRaw(t, "00000000"), kEngineOk);
  ASSERT_EQ(appendRaw(t, "ZZZZZZZZ"), kEngineOk);
  t = reopen(t);  // the tag now runs under the environment's mode 20
  ASSERT_NE(t, nullptr);
  SampleRecord r;
  ASSERT_EQ(r.SetAppend(t), 0);
  EXPECT_EQ(keyOf(r), "00000000");
  EXPECT_EQ(r.Save(), kUniqueRefused);
  // The refused save adds nothing: the table keeps its two records and the object has record
  // number 0.
  EXPECT_EQ(t->recordCount(), 2);
  EXPECT_EQ(r.RecordNumber(), 0);
}

// Key generation sees saved records only, so both objects find the table empty and take 00000000.
TEST_F(KeyedDbObjTest, TwoRecordsPreparedBeforeEitherIsSaved) {
  Table* t = createSample();
  ASSERT_NE(t, nullptr);
  SampleRecord first, second;
  ASSERT_EQ(first.SetAppend(t), 0);
  ASSERT_EQ(second.SetAppend(t), 0);
  EXPECT_EQ(keyOf(first), keyOf(second));
  EXPECT_EQ(first.Save(), 0);
  EXPECT_EQ(second.Save(), kUniqueRefused);
  // Still a changed new record: preparing it again would save it first.
  EXPECT_EQ(second.SetAppend(t), kUniqueRefused);
  // Discarded and prepared again, it takes the next key.
  ASSERT_EQ(second.Reload(), 0);
  // The first record's 00000000 is in the table by now, so the second preparation finds it as the
  // greatest key.
  ASSERT_EQ(second.SetAppend(t), 0);
  EXPECT_EQ(keyOf(second), "00000001");
  EXPECT_EQ(second.Save(), 0);
}

TEST_F(KeyedDbObjTest, MissingKeyTagAnswers80WithTheSelectionUnchanged) {
  Table* t = createSample();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(appendRaw(t, "00000004"), kEngineOk);
  // SetAppend builds the tag name from the current alias, so it now looks for OTHER1 while the
  // table's tags still begin with SAMPL.
  t->setAlias("OTHER");  // its tags were named for SAMPLE
  Tag* names = t->tag("SAMPL4");
  t->select(names);
  SampleRecord r;
  EXPECT_EQ(r.SetAppend(t), kNoTag);
  EXPECT_EQ(t->selected(), names);
  EXPECT_EQ(keyOf(r), "        ");

  Field4info fields(env_);
  SampleRecord::DefineFields(fields);
  // This table is created from fields alone. With no tag to find and none selected, the selection
  // has to be null after the call too.
  Table* bare = env_.create(pathOf("BARE.DBF"), fields);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(r.SetAppend(bare), kNoTag);
  EXPECT_EQ(bare->selected(), nullptr);
}

// CARD2 has exactly five characters, so nothing is cut off and the tag number follows the alias's
// own digit, which gives CARD21.
TEST_F(KeyedDbObjTest, KeyTagOfAliasCard2IsCard21) {
  Table* t = createSample("CARD2");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->alias(), "CARD2");
  for (const char* tag : {"CARD21", "CARD22", "CARD23", "CARD24"}) {
    EXPECT_NE(t->tag(tag), nullptr) << tag;
  }
  ASSERT_EQ(appendRaw(t, "0000000K"), kEngineOk);
  SampleRecord r;
  ASSERT_EQ(r.SetAppend(t), 0);
  EXPECT_EQ(keyOf(r), "0000000L");
}

// The order of the columns counts as well as their content: KEYTHIS comes first, in line with the
// key field's number 1, and the two dates follow.
TEST_F(KeyedDbObjTest, DefinitionsOfTheKeyAndDateColumns) {
  Field4info fields(env_);
  DatedDbObj::DefineFields(fields);
  ASSERT_EQ(fields.size(), 3u);
  struct Column {
    const char* name;
    char type;
    int length;
  } columns[] = {{"KEYTHIS", 'C', 8}, {"DATECRT", 'D', 8}, {"DATEUPDT", 'D', 8}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fields.fields()[i].name, columns[i].name);
    EXPECT_EQ(fields.fields()[i].type, columns[i].type);
    EXPECT_EQ(fields.fields()[i].length, columns[i].length);
    EXPECT_EQ(fields.fields()[i].decimals, 0);
  }
  Tag4info tags(env_);
  // CHCKBK has six characters, so its last one is dropped before the tag number is added, as the
  // expected names CHCKB1 to CHCKB3 show.
  DatedDbObj::DefineTags(tags, "CHCKBK");
  ASSERT_EQ(tags.size(), 3u);
  struct TagCase {
    const char* name;
    const char* expression;
    int unique;
  } expected[] = {{"CHCKB1", "KEYTHIS", kUniqueRefused}, {"CHCKB2", "DATECRT", 0},
                  {"CHCKB3", "DATEUPDT", 0}};
  for (size_t i = 0; i < 3; ++i) {
    // The key tag alone is expected to refuse duplicates; both date tags have unique mode 0.
    const TagDefinition& d = tags.tags()[i];
    EXPECT_EQ(d.name, expected[i].name);
    EXPECT_EQ(d.expression, expected[i].expression);
    EXPECT_EQ(d.filter, "");
    EXPECT_EQ(d.unique, expected[i].unique);
    EXPECT_FALSE(d.descending);
  }
  // KeyedDbObj by itself defines the key column only, so the date columns above come from
  // DatedDbObj.
  Field4info keyed(env_);
  KeyedDbObj::DefineFields(keyed);
  EXPECT_EQ(keyed.size(), 1u);
}

// The successors cover a step without carry (A000000Y), a carry through two places (000000ZZ to
// 00000100) and the wrap from all Zs to all zeros.
TEST(RecordKey, Successors) {
  struct Case {
    const char* key;
    const char* next;
  } cases[] = {{"00000000", "00000001"}, {"00000009", "0000000A"}, {"0000000Z", "00000010"},
               {"000000ZZ", "00000100"}, {"A000000Y", "A000000Z"}, {"ZZZZZZZZ", "00000000"}};
  for (const Case& c : cases) EXPECT_EQ(NextRecordKey(c.key), c.next) << c.key;
  // These are an empty text, one character too few, one too many, a lower-case letter, a blank and
  // a hyphen.
  for (const char* bad : {"", "0000000", "000000000", "0000000a", "0000 000", "0000-000"}) {
    EXPECT_FALSE(IsRecordKey(bad)) << "'" << bad << "'";
  }
}

}  // namespace
}  // namespace quillon
