// Appends in batches: records reach the file a batch at a time, always
// before the count that takes them in; everything else done with the table
// writes the batch first; a batch that cannot be written is dropped whole.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "xbase/byte_order.h"
#include "xbase/engine_result.h"
#include "xbase/table_test_support.h"

namespace quillon::testing {
namespace {

uint32_t countInFile(const MemoryStorage& storage, const std::string& name) {
  const std::string bytes = storage.read(name);
  return bytes.size() < 8 ? 0 : getU32(reinterpret_cast<const uint8_t*>(bytes.data()) + 4);
}

std::string nameOf(int i) { return "N" + std::to_string(i * 7919 % 2003); }

// At any moment the files hold a table that opens and checks out, with the
// first records appended and none torn: what a crash would leave.
TEST(TableBatch, TheFilesHoldAWholePrefixOfTheRecordsAtAnyMoment) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = makePeople(env, "B.DBF");
  ASSERT_EQ(t->setAppendBatching(true), kEngineOk);
  std::vector<std::map<std::string, std::string>> moments;
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(addPerson(t, nameOf(i), i), kEngineOk);
    if (i % 250 == 0) {
      std::map<std::string, std::string> files;
      for (const auto& [name, node] : storage.nodes()) files[name] = node->bytes;
      moments.push_back(std::move(files));
    }
  }
  EXPECT_EQ(t->recordCount(), 3000);
  EXPECT_LT(countInFile(storage, "B.DBF"), 3000u);  // the last batch is still gathered
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_EQ(countInFile(storage, "B.DBF"), 3000u);

  uint32_t previous = 0;
  for (const auto& files : moments) {
    MemoryStorage copy;
    for (const auto& [name, bytes] : files) copy.write(name, bytes);
    CODE4 other(copy);
    Table* c = other.open("B.DBF");
    ASSERT_NE(c, nullptr);
    const int32_t n = c->recordCount();
    EXPECT_GE(static_cast<uint32_t>(n), previous);
    previous = static_cast<uint32_t>(n);
    std::string problem;
    EXPECT_EQ(c->check(&problem), kEngineOk) << problem;
    for (int32_t r = 1; r <= n; ++r) {
      ASSERT_EQ(c->go(r), kEngineOk);
      ASSERT_EQ(std::string(c->field("NAME")->text()), (nameOf(r - 1) + "          ").substr(0, 10));
    }
    ASSERT_EQ(other.close(c), kEngineOk);
  }
  EXPECT_GT(previous, 0u);
}

// Moving, rewriting a gathered record, dropping an append started after
// one: each writes the batch first, so every record reads back as written.
TEST(TableBatch, AnythingElseWritesTheBatchFirst) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = makePeople(env, "B.DBF");
  ASSERT_EQ(addPerson(t, "First", 1), kEngineOk);
  ASSERT_EQ(t->setAppendBatching(true), kEngineOk);
  ASSERT_EQ(addPerson(t, "Second", 2), kEngineOk);
  EXPECT_EQ(countInFile(storage, "B.DBF"), 1u);
  // The appended record is changed before the next append starts.
  t->field("AMOUNT")->assignDouble(22);
  ASSERT_EQ(addPerson(t, "Third", 3), kEngineOk);
  // An append started and dropped goes back to the gathered record before it.
  ASSERT_EQ(t->appendStart(), kEngineOk);
  t->field("NAME")->assign("Dropped");
  t->revert();
  EXPECT_EQ(t->recordNumber(), 3);
  EXPECT_EQ(t->field("NAME")->text(), "Third     ");
  EXPECT_EQ(countInFile(storage, "B.DBF"), 3u);
  ASSERT_EQ(addPerson(t, "Fourth", 4), kEngineOk);
  ASSERT_EQ(t->go(4), kEngineOk);
  EXPECT_EQ(countInFile(storage, "B.DBF"), 4u);
  ASSERT_EQ(t->go(2), kEngineOk);
  EXPECT_DOUBLE_EQ(t->field("AMOUNT")->value(), 22);
  t->select(t->tag("PAMOUNT"));
  EXPECT_EQ(walk(t), (std::vector<int32_t>{1, 3, 4, 2}));
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  ASSERT_EQ(t->setAppendBatching(false), kEngineOk);
  ASSERT_EQ(env.close(t), kEngineOk);
}

// A batch the disk cannot take is reported, and its records are not the
// table's: the count goes back to what the file holds, and the table opens
// consistent with the tags rebuilt.
TEST(TableBatch, ABatchThatCannotBeWrittenIsDroppedWhole) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = makePeople(env, "B.DBF");
  ASSERT_EQ(addPerson(t, "Kept", 1), kEngineOk);
  ASSERT_EQ(t->flush(), kEngineOk);
  ASSERT_EQ(t->setAppendBatching(true), kEngineOk);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(addPerson(t, nameOf(i), i), kEngineOk);
  storage.setWriteBudget(100);
  {
    HookRecorder hook;
    EXPECT_EQ(t->flush(), kErrWrite);
    EXPECT_FALSE(hook.calls.empty());
  }
  EXPECT_EQ(t->recordCount(), 1);
  storage.setWriteBudget(UINT64_MAX);
  env.close(t);
  t = env.open("B.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->recordCount(), 1);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  ASSERT_EQ(t->go(1), kEngineOk);
  EXPECT_EQ(t->field("NAME")->text(), "Kept      ");
}

}  // namespace
}  // namespace quillon::testing
