// Crash safety: a child process killed with SIGKILL at random moments while
// it appends, changes and deletes, and disks that fill up or fail to sync.
// The next open must find the table intact up to the last completed write,
// its count consistent with the file, and its tags consistent with it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/file_system.h"
#include "xbase/table_test_support.h"

namespace quillon {
namespace {

using Row = testing::ModelRow;

// Operation i of a run, applied to the model; the same on both sides.
struct Op {
  enum Kind { kAppend, kChange, kDelete } kind;
  int32_t record;
  std::string name;
  double amount;
  std::string memo;
};

Op opFor(std::mt19937& rng, size_t rows, int i) {
  Op op;
  unsigned r = rng();
  op.kind = rows == 0 || r % 3 == 0 ? Op::kAppend : (r % 3 == 1 ? Op::kChange : Op::kDelete);
  op.record = rows == 0 ? 0 : static_cast<int32_t>((r / 3) % rows) + 1;
  op.name = "N" + std::to_string(rng() % 500);
  op.amount = static_cast<double>(i % 1000) - 500;
  op.memo = std::string(static_cast<size_t>(i % 5 == 0 ? i % 700 : 0), static_cast<char>('a' + i % 26));
  return op;
}

void applyToModel(const Op& op, std::vector<Row>& model) {
  switch (op.kind) {
    case Op::kAppend: model.push_back({op.name, op.amount, false, ""}); break;
    case Op::kChange:
      model[op.record - 1].name = op.name;
      model[op.record - 1].amount = op.amount;
      model[op.record - 1].memo = op.memo;
      break;
    case Op::kDelete: model[op.record - 1].deleted = !model[op.record - 1].deleted; break;
  }
}

int applyToTable(const Op& op, Table* t) {
  if (op.kind == Op::kAppend) return testing::addPerson(t, op.name, op.amount);
  if (int rc = t->go(op.record)) return rc;
  if (op.kind == Op::kChange) {
    t->field("NAME")->assign(op.name);
    t->field("AMOUNT")->assignDouble(op.amount);
    t->field("NOTES")->setMemo(op.memo);
  } else if (t->deleted()) {
    t->recall();
  } else {
    t->deleteRecord();
  }
  return t->unlockRecord();
}

bool matches(Table* t, const std::vector<Row>& model) {
  if (t->recordCount() != static_cast<int32_t>(model.size())) return false;
  for (size_t i = 0; i < model.size(); ++i) {
    if (t->go(static_cast<int32_t>(i + 1)) != kEngineOk) return false;
    std::string name = (model[i].name + std::string(10, ' ')).substr(0, 10);
    std::string memo;
    if (t->field("NAME")->text() != name || t->field("AMOUNT")->value() != model[i].amount ||
        t->deleted() != model[i].deleted || t->field("NOTES")->memo(&memo) != kEngineOk ||
        memo != model[i].memo) {
      return false;
    }
  }
  return true;
}

// The child: runs operations for ever, counting completed ones in `progress`.
[[noreturn]] void runChild(const std::string& dir, unsigned seed, int progressFd) {
  CODE4 env;
  Table* t = testing::makePeople(env, dir + "/CRASH.DBF", kUniqueSkipped);
  if (t == nullptr) _exit(2);
  std::mt19937 rng(seed);
  std::vector<Row> model;
  for (int64_t i = 0;; ++i) {
    Op op = opFor(rng, model.size(), static_cast<int>(i));
    if (applyToTable(op, t) != kEngineOk) _exit(3);
    applyToModel(op, model);
    int64_t done = i + 1;
    if (pwrite(progressFd, &done, sizeof done, 0) != sizeof done) _exit(4);
  }
}

TEST(TableCrash, KilledAtRandomMomentsTheTableStaysIntact) {
  std::mt19937 timing(99);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    TemporaryDirectory dir("xbase_crash");
    ASSERT_FALSE(dir.path().empty());
    std::string progressPath = dir / "progress";
    int fd = ::open(progressPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    int64_t zero = 0;
    ASSERT_EQ(pwrite(fd, &zero, sizeof zero, 0), static_cast<ssize_t>(sizeof zero));
    unsigned seed = 1000 + static_cast<unsigned>(round);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) runChild(dir.path(), seed, fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + timing() % 200));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);
    int64_t done = 0;
    ASSERT_EQ(pread(fd, &done, sizeof done, 0), static_cast<ssize_t>(sizeof done));
    ::close(fd);

    // The model after the completed operations, and after one more (the one
    // under way may or may not have reached the file).
    std::mt19937 rng(seed);
    std::vector<Row> model;
    for (int64_t i = 0; i < done; ++i) applyToModel(opFor(rng, model.size(), static_cast<int>(i)), model);
    std::vector<Row> next = model;
    applyToModel(opFor(rng, next.size(), static_cast<int>(done)), next);

    CODE4 env;
    Table* t = env.open(dir / "CRASH.DBF");
    ASSERT_NE(t, nullptr);
    std::string problem;
    EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
    EXPECT_TRUE(matches(t, model) || matches(t, next)) << done << " operations completed";
    ASSERT_EQ(env.close(t), kEngineOk);
  }
}

// A disk that fills up at any moment: every write either completes or is
// reported, and what was written before stays readable and consistent.
TEST(TableFaults, FullDiskNeverCorruptsWhatWasThere) {
  for (uint64_t budget : {300u, 2000u, 5000u, 9000u, 20000u}) {
    SCOPED_TRACE(budget);
    MemoryStorage storage;
    std::vector<Row> model;
    {
      CODE4 env(storage);
      Table* t = testing::makePeople(env, "F.DBF", kUniqueSkipped);
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(env.close(t), kEngineOk);
      t = env.open("F.DBF");
      storage.setWriteBudget(budget);
      std::mt19937 rng(5);
      for (int i = 0; i < 400; ++i) {
        Op op = opFor(rng, model.size(), i);
        if (applyToTable(op, t) != kEngineOk) break;
        applyToModel(op, model);
      }
      env.close(t);  // may fail too
    }
    storage.setWriteBudget(UINT64_MAX);
    CODE4 env(storage);
    Table* t = env.open("F.DBF");
    ASSERT_NE(t, nullptr);
    std::string problem;
    EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
    EXPECT_TRUE(matches(t, model));
  }
}

TEST(TableFaults, FailedSyncKeepsTheUncleanMark) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = testing::makePeople(env, "S.DBF");
  ASSERT_EQ(testing::addPerson(t, "Ann", 1), kEngineOk);
  storage.failSyncs(true);
  EXPECT_NE(env.close(t), kEngineOk);
  storage.failSyncs(false);
  EXPECT_EQ(storage.read("S.DBF")[kDbfDirtyOffset], 1);
  // The next open rebuilds the tags and clears the mark.
  t = env.open("S.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(storage.read("S.DBF")[kDbfDirtyOffset], 0);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

TEST(TableFaults, StaleTagsAreRebuiltOnTheNextOpen) {
  MemoryStorage storage;
  std::map<std::string, std::string> crashed;
  {
    CODE4 env(storage);
    Table* t = testing::makePeople(env, "D.DBF");
    for (int i = 0; i < 200; ++i) ASSERT_EQ(testing::addPerson(t, "N" + std::to_string(i % 37), i), kEngineOk);
    // The files as a crash now would leave them: tag pages still in memory.
    for (const auto& [name, node] : storage.nodes()) crashed[name] = node->bytes;
  }
  MemoryStorage after;
  for (const auto& [name, bytes] : crashed) after.write(name, bytes);
  CODE4 env(after);
  env.setAutoOpen(false);
  Table* t = env.open("D.DBF");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->openIndex("D.CGP"), nullptr);  // rebuilt when opened
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  EXPECT_EQ(t->recordCount(), 200);
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_EQ(after.read("D.DBF")[kDbfDirtyOffset], 0);
}

TEST(TableFaults, ShortReadsAreErrorsNotCrashes) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = testing::makePeople(env, "R.DBF");
  for (int i = 0; i < 50; ++i) ASSERT_EQ(testing::addPerson(t, "N" + std::to_string(i), i), kEngineOk);
  ASSERT_EQ(env.close(t), kEngineOk);
  testing::HookRecorder hook;
  storage.setShortReads(true);
  t = env.open("R.DBF");
  if (t != nullptr) {
    t->select(t->tag("PNAME"));
    for (int rc = t->top(); rc == kEngineOk; rc = t->skip()) {
    }
  }
  EXPECT_FALSE(hook.calls.empty());
  for (const auto& c : hook.calls) EXPECT_LT(c.code, 0);
}

// A move whose read fails part way leaves the buffer on the record it was
// on, so that a change made next goes to that record and no byte of the
// failed read reaches the file.
TEST(TableFaults, AFailedMoveKeepsTheBufferOnTheRecordItWasOn) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = testing::makePeople(env, "M.DBF", 0, false);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(testing::addPerson(t, "N" + std::to_string(i), i), kEngineOk);
  ASSERT_EQ(t->flush(), kEngineOk);
  ASSERT_EQ(t->go(1), kEngineOk);
  // Another program cuts the file short behind the table's back.
  std::string& bytes = storage.nodes().at("M.DBF")->bytes;
  const std::string whole = bytes;
  bytes.resize(bytes.size() / 2);
  {
    testing::HookRecorder hook;
    EXPECT_LT(t->go(2000), 0);  // a block the cache does not hold
  }
  bytes = whole;
  EXPECT_EQ(t->recordNumber(), 1);
  EXPECT_EQ(t->field("NAME")->text(), "N0        ");
  t->field("NAME")->assign("Changed");
  ASSERT_EQ(t->go(2000), kEngineOk);
  EXPECT_EQ(t->field("NAME")->text(), "N1999     ");
  ASSERT_EQ(t->go(1), kEngineOk);
  EXPECT_EQ(t->field("NAME")->text(), "Changed   ");
  // Dropping changes that were never made leaves the buffer as it is.
  t->revert();
  EXPECT_EQ(t->field("NAME")->text(), "Changed   ");
}

}  // namespace
}  // namespace quillon
