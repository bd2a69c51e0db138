// Record objects against real tables: loading, saving, appending, the
// deletion mark, locking, copying, the unbound object and tag names.
#include "data/db_object.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_result.h"
#include "data/record_test_support.h"
#include "xbase/table_test_support.h"

namespace quillon {
namespace {

using testing::RecordTest;
using testing::SampleRecord;

// A plain record over the first two columns of any table.
class PlainRecord : public DbObject {
 public:
  // Members are constructed before this body runs, so AddField receives pointers to live fields,
  // and they go away together with the record that lists them. The width is a parameter so that a
  // copy can be made to meet a text field narrower than its source.
  explicit PlainRecord(int16_t width = 10) : name(0, 1, width) {
    AddField(&name);
    AddField(&amount);
  }
  TextDataField name;
  DecimalDataField amount{0, 2, 9, 2};
};

class DbObjectTest : public RecordTest {
 protected:
  // The table pointer held by the fixture goes stale when a test closes or reopens the table, so
  // the tests assign the result of reopen or open back to it before going on.
  void SetUp() override {
    table_ = createSample();
    ASSERT_NE(table_, nullptr);
  }
  // Fills every application field of r.
  static void fill(SampleRecord& r) {
    // Several inputs differ on purpose from what the column will hold: "ab1" is stored as "AB1",
    // "n" as "F", and "12.5" as "   12.50". An ASSERT in this helper ends only the helper, not the
    // calling test, though the test is still marked failed.
    ASSERT_EQ(r.name.SetString("Smith"), 0);
    ASSERT_EQ(r.code.SetString("ab1"), 0);
    ASSERT_EQ(r.born.SetString("19700215"), 0);
    ASSERT_EQ(r.zip.SetString("123456789"), 0);
    ASSERT_EQ(r.phone.SetString("212555123400042"), 0);
    ASSERT_EQ(r.active.SetString("n"), 0);
    ASSERT_EQ(r.amount.SetString("12.5"), 0);
    ASSERT_EQ(r.count.SetString("42"), 0);
    ASSERT_EQ(r.notes.SetString("line one\nline two"), 0);
  }
  // NARROW.DBF: one column (ONLY, C 10) and one blank record, so that
  // PlainRecord's second field names no column of it; null on failure.
  Table* createNarrow() {
    Field4info fields(env_);
    fields.add("ONLY", 'C', 10, 0);
    Table* narrow = env_.create(pathOf("NARROW.DBF"), fields);
    if (narrow != nullptr && narrow->appendBlank() != kEngineOk) {
      ADD_FAILURE() << "NARROW.DBF took no blank record";
      return nullptr;
    }
    return narrow;
  }
  // Appends a filled record; its record number.
  int32_t appendFilled() {
    // The record lives only for this call, so tests that need the row go back to the table by
    // number. Nothing sets a key here; the tests count on the first row having key "00000000" and
    // the second "00000001".
    SampleRecord r;
    fill(r);
    EXPECT_EQ(r.SetAppend(table_), 0);
    EXPECT_EQ(r.Save(), 0);
    return r.RecordNumber();
  }

  Table* table_ = nullptr;
};

TEST_F(DbObjectTest, AppendedRecordRoundTripsThroughTheFiles) {
  SampleRecord r;
  fill(r);
  ASSERT_EQ(r.SetAppend(table_), 0);
  EXPECT_EQ(r.RecordNumber(), 0);
  // Record number 0 sends Save into AppendNew, which takes the number only after the append
  // succeeded and then releases its lock. That is why the number is 1 and the lock mark is off
  // right afterwards.
  ASSERT_EQ(r.Save(), 0);
  EXPECT_EQ(r.RecordNumber(), 1);
  EXPECT_FALSE(r.IsLocked());
  EXPECT_FALSE(r.IsChanged());

  // Reopening makes the checks below read what reached the files, not bytes still held in a record
  // buffer.
  table_ = reopen(table_);
  ASSERT_NE(table_, nullptr);
  ASSERT_EQ(table_->recordCount(), 1);
  struct Column {
    int field;
    std::string bytes;
  } columns[] = {{4, "Smith     "}, {5, "AB1  "},          {6, "19700215"},
                 {7, "123456789"},  {8, "212555123400042"}, {9, "F"},
                 {10, "   12.50"},  {11, "    42"}};
  // The expected bytes have the full column width: text is padded on the right, numbers on the
  // left. So 12.5 with two decimals in width 8 becomes three blanks and "12.50", and 42 in width 6
  // becomes four blanks and "42".
  for (const Column& c : columns) EXPECT_EQ(column(table_, 1, c.field), c.bytes) << c.field;
  std::string memo;
  ASSERT_EQ(table_->field(12)->memo(&memo), kEngineOk);
  EXPECT_EQ(memo, "line one\nline two");

  SampleRecord back;
  ASSERT_EQ(table_->go(1), kEngineOk);
  ASSERT_EQ(back.Attach(table_), 0);
  EXPECT_EQ(back.RecordNumber(), 1);
  // The object's own byte and the flags of its fields are separate, and either one makes IsChanged
  // true. The loop after this names the field that is at fault.
  EXPECT_FALSE(back.IsChanged()) << "no field is changed after a load";
  for (const DataField* f : back.Fields()) EXPECT_FALSE(f->IsChanged()) << f->fieldNumber();
  char text[64];
  back.name.GetString(text, sizeof text);
  EXPECT_STREQ(text, "Smith");
  EXPECT_EQ(back.count.Value(), 42);
  EXPECT_DOUBLE_EQ(back.amount.AsDouble(), 12.5);
  EXPECT_FALSE(back.active.IsTrue());
  EXPECT_EQ(back.notes.Text(), "line one\nline two");
}

TEST_F(DbObjectTest, UnchangedSaveAnswers40AndLeavesTheFilesAlone) {
  appendFilled();
  ASSERT_EQ(env_.close(table_), kEngineOk);
  // Both snapshots are taken while the table is closed, so a write delayed until close would show
  // up as a difference.
  const std::string before = fileContent(pathOf("SAMPLE.DBF"));
  table_ = env_.open(pathOf("SAMPLE.DBF"));
  ASSERT_NE(table_, nullptr);
  ASSERT_EQ(table_->go(1), kEngineOk);
  SampleRecord r;
  ASSERT_EQ(r.Attach(table_), 0);
  // Save returns before it moves the table or calls StoreFields. That matters because StoreFields
  // sets or clears the deletion mark in the record buffer even when no field changed.
  EXPECT_EQ(r.Save(), kNothingToSave);
  EXPECT_FALSE(table_->changed());
  ASSERT_EQ(env_.close(table_), kEngineOk);
  EXPECT_EQ(fileContent(pathOf("SAMPLE.DBF")), before);
}

TEST_F(DbObjectTest, ChangedSaveWritesTheRecordAtOnce) {
  appendFilled();
  SampleRecord r;
  ASSERT_EQ(table_->go(1), kEngineOk);
  ASSERT_EQ(r.Attach(table_), 0);
  ASSERT_EQ(r.name.SetString("Jones"), 0);
  ASSERT_EQ(r.count.SetString("7"), 0);
  ASSERT_EQ(r.notes.SetString(""), 0);
  // The object holds no lock, so WriteRecord asks the table itself to unlock the record, and this
  // is what brings the write forward to this call.
  ASSERT_EQ(r.Save(), 0);
  EXPECT_FALSE(r.IsChanged());
  // On disk before the table moves or closes.
  EXPECT_NE(fileContent(pathOf("SAMPLE.DBF")).find("Jones"), std::string::npos);
  table_ = reopen(table_);
  EXPECT_EQ(column(table_, 1, 4), "Jones     ");
  EXPECT_EQ(column(table_, 1, 11), "     7");
  EXPECT_EQ(column(table_, 1, 12), std::string(10, ' ')) << "an empty memo clears the column";
}

TEST_F(DbObjectTest, RefusedWriteLeavesTheObjectChanged) {
  appendFilled();
  appendFilled();
  SampleRecord r;
  ASSERT_EQ(table_->go(2), kEngineOk);
  ASSERT_EQ(r.Attach(table_), 0);
  ASSERT_EQ(r.KeyField().SetString("00000000"), 0);  // record 1's key
  // The second round is the real check. StoreFields clears the changed byte even though the write
  // is refused later, and Save has to mark the object again; if it stayed unchanged, the second
  // attempt would answer 40 and the edit would be lost silently.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(r.Save(), kUniqueRefused) << "attempt " << attempt;
    EXPECT_TRUE(r.IsChanged());
  }
  table_ = reopen(table_);
  EXPECT_EQ(column(table_, 2, 1), "00000001");
}

TEST_F(DbObjectTest, AppendRefusedByTheUniqueTagStaysANewRecord) {
  appendFilled();
  SampleRecord r;
  ASSERT_EQ(r.SetAppend(table_), 0);
  ASSERT_EQ(r.KeyField().SetString("00000000"), 0);
  // The refusal comes from append, after the fields were stored but before the record number is
  // taken. The object therefore stays at 0, and the Save after the key is corrected runs AppendNew
  // again from the start. One row exists by then, so the new one gets number 2.
  EXPECT_EQ(r.Save(), kUniqueRefused);
  EXPECT_EQ(r.RecordNumber(), 0);
  EXPECT_TRUE(r.IsChanged());
  EXPECT_EQ(table_->recordCount(), 1);
  ASSERT_EQ(r.KeyField().SetString("00000005"), 0);
  EXPECT_EQ(r.Save(), 0);
  EXPECT_EQ(r.RecordNumber(), 2);
}

TEST_F(DbObjectTest, ReloadDropsChangesAndDiscardsANewRecord) {
  appendFilled();
  SampleRecord r;
  ASSERT_EQ(table_->go(1), kEngineOk);
  ASSERT_EQ(r.Attach(table_), 0);
  ASSERT_EQ(r.name.SetString("Typed"), 0);
  // Reload takes two paths. On a stored record it reads the row again and "Typed" gives way to
  // "Smith"; on a new record there is no row to read, so the object is unbound and the table keeps
  // its single row.
  ASSERT_EQ(r.Reload(), 0);
  EXPECT_FALSE(r.IsChanged());
  char text[16];
  r.name.GetString(text, sizeof text);
  EXPECT_STREQ(text, "Smith");

  ASSERT_EQ(r.SetAppend(table_), 0);
  ASSERT_EQ(r.Reload(), 0);
  EXPECT_FALSE(r.IsValid());
  EXPECT_EQ(r.RecordNumber(), -1);
  EXPECT_EQ(table_->recordCount(), 1);
}

TEST_F(DbObjectTest, DeletionMarkIsStoredAndLoaded) {
  appendFilled();
  SampleRecord r;
  ASSERT_EQ(table_->go(1), kEngineOk);
  ASSERT_EQ(r.Attach(table_), 0);
  // A loaded record already carries a false mark, so setting false again must not cause a write.
  // Setting true changes the object without touching a field, and the Save below then has only the
  // mark to write.
  r.SetDeleted(false);
  EXPECT_FALSE(r.IsChanged()) << "an unchanged mark";
  r.SetDeleted(true);
  EXPECT_TRUE(r.IsChanged());
  ASSERT_EQ(r.Save(), 0);
  table_ = reopen(table_);
  ASSERT_EQ(table_->go(1), kEngineOk);
  EXPECT_TRUE(table_->deleted());
  SampleRecord back;
  ASSERT_EQ(back.Attach(table_), 0);
  EXPECT_TRUE(back.IsDeleted());
  back.SetDeleted(false);
  // Clearing the mark goes through recall in StoreFields, the opposite branch to the Save above.
  ASSERT_EQ(back.Save(), 0);
  ASSERT_EQ(table_->go(1), kEngineOk);
  EXPECT_FALSE(table_->deleted());
}

TEST_F(DbObjectTest, AttachSavesAChangedObjectAndReturnsToTheTablesRecord) {
  appendFilled();
  appendFilled();
  SampleRecord r;
  ASSERT_EQ(table_->go(1), kEngineOk);
  ASSERT_EQ(r.Attach(table_), 0);
  ASSERT_EQ(r.name.SetString("Changed"), 0);
  // The table is moved away while the edit of record 1 is still unsaved. Attach must first save,
  // which moves the table to record 1, and then return to record 2 before loading; without the
  // return it would load record 1 again.
  ASSERT_EQ(table_->go(2), kEngineOk);
  ASSERT_EQ(r.Attach(table_), 0);
  EXPECT_EQ(r.RecordNumber(), 2);
  // Bytes is not terminated, so the length is given explicitly. This key belongs to the second row
  // and proves which record was loaded.
  EXPECT_EQ(std::string(r.KeyField().Bytes(), 8), "00000001");
  EXPECT_EQ(column(table_, 1, 4), "Changed   ");
}

TEST_F(DbObjectTest, LockNeedsARecord) {
  SampleRecord r;
  // Lock refuses every record number up to 0, which covers both the unbound object (-1) and the
  // new record (0) tried next.
  EXPECT_EQ(r.Lock(), kErrNothingToLock);
  ASSERT_EQ(r.SetAppend(table_), 0);
  EXPECT_EQ(r.Lock(), kErrNothingToLock) << "a new record is on no record";
  ASSERT_EQ(r.Save(), 0);
  EXPECT_EQ(r.Lock(), 0);
  EXPECT_TRUE(r.IsLocked());
  EXPECT_EQ(r.Unlock(), 0);
  EXPECT_FALSE(r.IsLocked());
  // A second Unlock answers 0 without reaching the table, since the locked byte is already off.
  EXPECT_EQ(r.Unlock(), 0);
}

TEST_F(DbObjectTest, UnboundObject) {
  SampleRecord r;
  EXPECT_FALSE(r.IsValid());
  EXPECT_EQ(r.Save(), kNotBound);
  EXPECT_EQ(r.Reload(), kNotBound);
  EXPECT_EQ(r.Attach(nullptr), kNotBound);
  EXPECT_EQ(r.SetAppend(nullptr), kNotBound);
  EXPECT_EQ(r.TakeError(), kNotBound);
  EXPECT_EQ(r.FieldName(4), nullptr);
  int16_t id = 0;
  EXPECT_STREQ(r.ErrorText(&id), "Database error: table is invalid");
  EXPECT_EQ(id, 3);
  ASSERT_EQ(r.SetAppend(table_), 0);
  // The id is set back to 0 so that the last check can tell that a record which may be written
  // leaves it alone.
  id = 0;
  EXPECT_EQ(r.ErrorText(&id), nullptr);
  EXPECT_EQ(id, 0);
}

TEST_F(DbObjectTest, SaveDiscardsAnOlderPendingError) {
  SampleRecord r;
  ASSERT_EQ(r.SetAppend(table_), 0);
  // The error is planted after SetAppend, so it is still pending when Save starts. Save takes it
  // first and discards it, and the result reflects only its own work.
  env_.setErrorCode(-70);
  EXPECT_EQ(r.Save(), 0);
  EXPECT_EQ(env_.errorCode(), 0);
  env_.setErrorCode(kUniqueRefused);
  EXPECT_EQ(r.TakeError(), kUniqueRefused);
  EXPECT_EQ(env_.errorCode(), 0);
}

TEST_F(DbObjectTest, FieldsFindTheirColumnsByPosition) {
  appendFilled();
  SampleRecord r;
  ASSERT_EQ(table_->go(1), kEngineOk);
  ASSERT_EQ(r.Attach(table_), 0);
  EXPECT_STREQ(r.FieldName(4), "NAME");
  EXPECT_STREQ(r.FieldName(12), "NOTES");
  // The sample table ends at column 12, so 13 is the first number without a field.
  EXPECT_EQ(r.FieldName(13), nullptr);
  EXPECT_EQ(r.FindField(9), &r.active);
  EXPECT_EQ(r.FindField(0), nullptr);

  // Other names at the same positions: the record does not care.
  Field4info fields(env_);
  fields.add("WHO", 'C', 10, 0);
  fields.add("HOWMUCH", 'N', 9, 2);
  Table* other = env_.create(pathOf("OTHER.DBF"), fields);
  ASSERT_NE(other, nullptr);
  PlainRecord p;
  ASSERT_EQ(p.name.SetString("Lee"), 0);
  ASSERT_EQ(p.amount.SetString("3"), 0);
  ASSERT_EQ(p.SetAppend(other), 0);
  ASSERT_EQ(p.Save(), 0);
  // The value "3" is formatted for width 9 with two decimals: five blanks and "3.00".
  EXPECT_EQ(std::string(other->field("HOWMUCH")->text()), "     3.00");
  EXPECT_STREQ(p.FieldName(1), "WHO");
}

TEST_F(DbObjectTest, FieldBeyondTheTablesColumnsIsReported) {
  Table* narrow = createNarrow();
  ASSERT_NE(narrow, nullptr);
  ::quillon::testing::HookRecorder hook;
  PlainRecord p;
  // Loading goes in list order: the first field finds its column, the second asks for column 2 of
  // a one-column table. Loading stops there, and the error hook is called once.
  EXPECT_EQ(p.Attach(narrow), kErrFieldName);
  ASSERT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(hook.calls[0].code, kErrFieldName);
}

TEST_F(DbObjectTest, AStoreThatFailsPartWayPutsTheRecordBufferBack) {
  // Storing stops at the second field, after the first went into the
  // record buffer.
  Table* narrow = createNarrow();
  ASSERT_NE(narrow, nullptr);
  ::quillon::testing::HookRecorder hook;
  PlainRecord p;
  ASSERT_EQ(p.Attach(narrow), kErrFieldName);
  ASSERT_EQ(p.name.SetString("Changed"), 0);
  // The failed Attach left the object bound, otherwise this would answer 70. By the time the
  // second field fails, "Changed" is already in the record buffer, and revert takes it out again.
  EXPECT_EQ(p.Save(), kErrFieldName);
  EXPECT_TRUE(p.IsChanged()) << "a later save tries every field again";
  EXPECT_FALSE(narrow->changed()) << "nothing half stored is left to be written";
  EXPECT_EQ(column(narrow, 1, 1), std::string(10, ' '));

  // The same for a new record: nothing is appended, now or at the next move.
  PlainRecord q;
  // The second field is not set here, yet it is stored too, because AppendNew marks every field
  // changed before StoreFields runs. The append fails at that field.
  ASSERT_EQ(q.SetAppend(narrow), 0);
  ASSERT_EQ(q.name.SetString("New"), 0);
  EXPECT_EQ(q.Save(), kErrFieldName);
  EXPECT_EQ(q.RecordNumber(), 0);
  EXPECT_FALSE(narrow->changed());
  EXPECT_EQ(column(narrow, 1, 1), std::string(10, ' '));
  // Closing the table would write anything still pending, so the count of 1, the blank row from
  // createNarrow, shows that the append was dropped for good.
  narrow = reopen(narrow);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(narrow->recordCount(), 1);
  EXPECT_EQ(column(narrow, 1, 1), std::string(10, ' '));
}

TEST_F(DbObjectTest, FieldWithoutBufferCannotLoadOrStore) {
  // Width 20 is one more than the inline buffer of 19 holds, so the constructor passes on length 0
  // and HasBuffer is false.
  struct Unfit : DbObject {
    Unfit() { AddField(&amount); }
    DecimalDataField amount{0, 10, 20, 0};  // too wide for a buffer
  } r;
  ASSERT_EQ(appendFilled(), 1);
  ASSERT_EQ(table_->go(1), kEngineOk);
  EXPECT_EQ(r.Attach(table_), kErrNoBuffer);
  EXPECT_EQ(r.Save(), kErrNoBuffer);
  EXPECT_TRUE(r.IsChanged());
}

TEST_F(DbObjectTest, CopyFromTakesValuesByFieldNumber) {
  appendFilled();
  SampleRecord from;
  ASSERT_EQ(table_->go(1), kEngineOk);
  ASSERT_EQ(from.Attach(table_), 0);
  from.SetDeleted(true);
  SampleRecord to;
  // The target is bound to no table; copying works between the objects alone.
  EXPECT_EQ(to.CopyFrom(from), 0);
  EXPECT_TRUE(to.IsDeleted());
  for (const DataField* f : from.Fields()) {
    char a[64], b[64];
    f->GetString(a, sizeof a);
    to.FindField(f->fieldNumber())->GetString(b, sizeof b);
    EXPECT_STREQ(a, b) << f->fieldNumber();
  }
  // A memo beyond what a 16-bit length reaches is copied whole.
  const std::string longMemo(40000, 'm');
  // 40000 is above 32767, the largest int16_t, so a copy that passed the length through that type
  // would lose text.
  from.notes.SetText(longMemo);
  ASSERT_EQ(to.CopyFrom(from), 0);
  EXPECT_EQ(to.notes.Text(), longMemo);
  // Into a narrower field: cut, and said so.
  PlainRecord narrow(3);
  // Field 1 receives the eight-character key "00000000" in three bytes. The cut value is kept and
  // the error is returned as well.
  EXPECT_EQ(narrow.CopyFrom(from), kErrTooLong);
  char text[8];
  narrow.name.GetString(text, sizeof text);
  EXPECT_STREQ(text, "000") << "field 1 of the sample record is its key";
}

TEST(DbObject, MakeTagName) {
  // Without a suffix five characters of the base are kept: "CHCKBK" and 4 give "CHCKB4". With one
  // only four are kept: "MILES", 2 and 'A' give "MILE2A". A shorter base such as "AB" is not
  // padded, and a number may take two digits, as in "CARD211".
  struct Case {
    const char* base;
    int16_t number;
    char suffix;
    const char* name;
  } cases[] = {{"CHCKBK", 4, '\0', "CHCKB4"}, {"MILES", 2, 'A', "MILE2A"},
               {"CARD2", 11, '\0', "CARD211"}, {"AB", 1, '\0', "AB1"},
               {"MILES", 3, 'B', "MILE3B"}};
  for (const Case& c : cases) {
    EXPECT_EQ(DbObject::MakeTagName(c.base, c.number, c.suffix), c.name) << c.base;
  }
}

TEST(DbObject, ClassNamesAndBaseFieldCounts) {
  PlainRecord plain;
  SampleRecord sample;
  KeyedDbObj keyed;
  DatedDbObj dated;
  EXPECT_EQ(plain.BaseFieldCount(), 0);
  EXPECT_EQ(keyed.BaseFieldCount(), 1);
  // The count of 3 is the key plus two dates, which stand first in the field list in column order.
  // The sample record's own columns therefore start at 4.
  EXPECT_EQ(dated.BaseFieldCount(), 3);
  EXPECT_TRUE(dated.isA("DatedDbObj"));
  EXPECT_TRUE(dated.isA("KeyedDbObj"));
  EXPECT_TRUE(dated.isA("DbObject"));
  EXPECT_TRUE(dated.isA("RttiObject"));
  EXPECT_FALSE(keyed.isA("DatedDbObj"));
  EXPECT_EQ(dated.Fields().size(), 3u);
  EXPECT_EQ(dated.Fields()[0], &dated.KeyField());
  EXPECT_EQ(dated.Fields()[1], &dated.DateField(0));
  EXPECT_EQ(dated.Fields()[2], &dated.DateField(1));
  for (const DataField* f : dated.Fields()) EXPECT_TRUE(f->readOnly()) << f->fieldNumber();
}

}  // namespace
}  // namespace quillon
