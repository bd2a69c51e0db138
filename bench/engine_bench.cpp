// The engine on 100,000 transactions with their seven tags: appending,
// rebuilding the tags, walks in record order and in the order of tags near
// to it, interleaved and random, with and without the account query, random
// seeks, pack; and, as the floor under the walks, the table file read plainly.
// Files live in a temporary folder on the disk, as the program's would.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/file_system.h"
#include "transaction_table.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

const std::vector<TransactionRecord>& transactions() {
  static const std::vector<TransactionRecord> records = makeTransactions(kBenchRecords);
  return records;
}

// One filled table for the benchmarks that read or rebuild it.
const std::string& filledTable() {
  static TemporaryDirectory dir("quillon-bench");
  static const std::string path = [] {
    std::string p = dir / "CHCKBK.DBF";
    CODE4 env;
    Table* t = createTransactionTable(env, p);
    if (t == nullptr || appendTransactions(*t, transactions()) != kEngineOk) std::abort();
    env.close(t);
    return p;
  }();
  return path;
}

void fail(benchmark::State& state, const char* what) { state.SkipWithError(what); }

// A fresh folder and environment for each iteration, made (and the last
// one's removed) while the timer is paused.
struct Scratch {
  std::unique_ptr<TemporaryDirectory> dir;
  std::unique_ptr<CODE4> env;

  void renew() {
    env.reset();
    dir = std::make_unique<TemporaryDirectory>("quillon-bench");
    env = std::make_unique<CODE4>();
  }
};

void BM_AppendAllWithSevenTags(benchmark::State& state) {
  const auto& records = transactions();
  Scratch scratch;
  for (auto _ : state) {
    state.PauseTiming();
    scratch.renew();
    Table* t = createTransactionTable(*scratch.env, *scratch.dir / "CHCKBK.DBF");
    if (t == nullptr) return fail(state, "create");
    state.ResumeTiming();
    if (appendTransactions(*t, records) != kEngineOk) return fail(state, "append");
    if (scratch.env->close(t) != kEngineOk) return fail(state, "close");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}

void BM_ReindexSevenTags(benchmark::State& state) {
  CODE4 env;
  Table* t = env.open(filledTable());
  if (t == nullptr) return fail(state, "open");
  for (auto _ : state) {
    if (t->reindex() != kEngineOk) return fail(state, "reindex");
    if (t->flush() != kEngineOk) return fail(state, "flush");
  }
  state.SetItemsProcessed(state.iterations() * t->recordCount());
}

// An index over the filled table whose key order has nothing to do with the
// record order: AMOUNT, in a folder of its own so that the table's group
// stays as the account manager's.
const std::string& randomOrderGroup() {
  static TemporaryDirectory dir("quillon-bench");
  static const std::string path = [] {
    std::string p = dir / "BYAMOUNT.CGP";
    CODE4 env;
    Table* t = env.open(filledTable());
    Tag4info tags(env);
    tags.add("BYAMOUNT", "AMOUNT");
    if (t == nullptr || t->createIndex(p, tags) == nullptr) std::abort();
    env.close(t);
    return p;
  }();
  return path;
}

// A walk through the table in the order of `tagName` (record order when
// null; a tag of randomOrderGroup() when it is not the table's), each
// record loaded, with the query of the account manager's selection
// evaluated on it when `query` is given.
void walk(benchmark::State& state, const char* tagName, const char* query) {
  const std::string& group = randomOrderGroup();  // made before the table is locked
  CODE4 env;
  Table* t = env.open(filledTable());
  if (t == nullptr) return fail(state, "open");
  if (tagName != nullptr && t->tag(tagName) == nullptr && t->openIndex(group) == nullptr) {
    return fail(state, "open index");
  }
  t->select(tagName != nullptr ? t->tag(tagName) : nullptr);
  if (tagName != nullptr && t->selected() == nullptr) return fail(state, "tag");
  std::unique_ptr<TableExpression> e;
  if (query != nullptr && (e = t->parse(query)) == nullptr) return fail(state, "parse");
  int64_t matched = 0;
  for (auto _ : state) {
    int32_t seen = 0;
    for (int rc = t->top(); rc == kEngineOk; rc = t->skip(1)) {
      ++seen;
      if (e) {
        bool ok = false;
        if (e->evaluateLogical(&ok) != kEngineOk) return fail(state, "evaluate");
        matched += ok;
      } else {
        benchmark::DoNotOptimize(t->field(12)->text().data());
      }
    }
    if (seen != t->recordCount()) return fail(state, "walk ended early");
  }
  state.counters["matched"] = benchmark::Counter(static_cast<double>(matched) /
                                                 static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * t->recordCount());
}

constexpr const char* kAccountQuery = "ACCOUNT_ID=\"BANK        \"";

void BM_RecordOrderWalkLoadingRecords(benchmark::State& state) { walk(state, nullptr, nullptr); }
// The floor under every walk: the table file read in 64 KiB blocks from the
// page cache, without the engine.
void BM_PlainSequentialRead(benchmark::State& state) {
  int fd = ::open(filledTable().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(state, "open");
  std::vector<char> block(65536);
  int64_t bytes = 0;
  for (auto _ : state) {
    ssize_t n;
    for (off_t at = 0; (n = ::pread(fd, block.data(), block.size(), at)) > 0; at += n) {
      benchmark::DoNotOptimize(block[static_cast<size_t>(n) - 1]);
      bytes += n;
    }
  }
  ::close(fd);
  state.SetBytesProcessed(bytes);
}
// TRANS_DATE: close to record order, a few days back and forth.
void BM_TagWalkLoadingRecords(benchmark::State& state) { walk(state, "CHCKB6", nullptr); }
void BM_TagWalkEvaluatingQuery(benchmark::State& state) {
  walk(state, "CHCKB6", kAccountQuery);
}
// USER_CODE: 25 interleaved runs through the file.
void BM_UserCodeTagWalkLoadingRecords(benchmark::State& state) {
  walk(state, "CHCKB11", nullptr);
}
void BM_RandomOrderTagWalkLoadingRecords(benchmark::State& state) {
  walk(state, "BYAMOUNT", nullptr);
}
void BM_RandomOrderTagWalkEvaluatingQuery(benchmark::State& state) {
  walk(state, "BYAMOUNT", kAccountQuery);
}

void BM_RandomSeeks(benchmark::State& state) {
  CODE4 env;
  Table* t = env.open(filledTable());
  if (t == nullptr) return fail(state, "open");
  t->select(t->tag("CHCKB1"));
  const auto& records = transactions();
  BenchRandom r(kBenchSeed + 1);
  std::vector<std::string> keys;
  for (int i = 0; i < 10000; ++i) keys.push_back(records[r.below(kBenchRecords)][0]);
  for (auto _ : state) {
    for (const std::string& key : keys) {
      if (t->seek(key) != kEngineOk) return fail(state, "seek missed");
      benchmark::DoNotOptimize(t->field(1)->text().data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

// Copies the filled table's files into the scratch folder and opens the copy.
Table* openScratchCopy(Scratch& scratch) {
  namespace fs = std::filesystem;
  scratch.renew();
  for (const auto& f : fs::directory_iterator(fs::path(filledTable()).parent_path())) {
    fs::copy_file(f.path(), fs::path(scratch.dir->path()) / f.path().filename());
  }
  return scratch.env->open(*scratch.dir / "CHCKBK.DBF");
}

// 10,000 records at random places rewritten in place, each with a new
// DOCUMNT_ID key, then flushed: the record write, its two key moves and the
// index pages it dirtied.
void BM_TenThousandKeyChanges(benchmark::State& state) {
  Scratch scratch;
  for (auto _ : state) {
    state.PauseTiming();
    Table* t = openScratchCopy(scratch);
    if (t == nullptr) return fail(state, "open");
    BenchRandom r(kBenchSeed + 3);
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      if (t->go(static_cast<int32_t>(r.below(kBenchRecords)) + 1) != kEngineOk) {
        return fail(state, "go");
      }
      t->field("DOCUMNT_ID")->assign("K" + std::to_string(r.below(1000000)));
      if (t->unlockRecord() != kEngineOk) return fail(state, "write");
    }
    if (t->flush() != kEngineOk) return fail(state, "flush");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_PackTenPercentDeleted(benchmark::State& state) {
  Scratch scratch;
  for (auto _ : state) {
    state.PauseTiming();
    Table* t = openScratchCopy(scratch);
    if (t == nullptr) return fail(state, "open");
    BenchRandom r(kBenchSeed + 2);
    int deleted = 0;
    for (int32_t n = 1; n <= t->recordCount(); ++n) {
      if (r.below(10) != 0) continue;
      if (t->go(n) != kEngineOk) return fail(state, "go");
      t->deleteRecord();
      ++deleted;
    }
    if (t->flush() != kEngineOk) return fail(state, "flush");
    const int32_t expected = t->recordCount() - deleted;
    state.ResumeTiming();
    if (t->pack() != kEngineOk) return fail(state, "pack");
    if (t->recordCount() != expected) return fail(state, "pack kept deleted records");
  }
}

BENCHMARK(BM_AppendAllWithSevenTags)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReindexSevenTags)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordOrderWalkLoadingRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TagWalkLoadingRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TagWalkEvaluatingQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UserCodeTagWalkLoadingRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RandomOrderTagWalkLoadingRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RandomOrderTagWalkEvaluatingQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RandomSeeks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TenThousandKeyChanges)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PackTenPercentDeleted)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
