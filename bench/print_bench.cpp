// List printing of 100,000 rows to a file on the disk (LPT1 mapped to it):
// once from rows held in memory, which measures the pages and their writes
// alone, and once from the account manager's list of all 100,000
// transactions, whose row texts come from the table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/checkbook/account_trans.h"
#include "apps/checkbook/transaction_array.h"
#include "data/db_obj_array.h"
#include "platform/file_system.h"
#include "print/list_printing.h"
#include "print/print_opts.h"
#include "transaction_table.h"
#include "tui/screen.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// 100,000 rows like the account manager's, after their colour byte.
class MemoryRows : public DbObjArray {
 public:
  MemoryRows() : DbObjArray(nullptr) {}
  int32_t rowCount() const override { return kBenchRecords; }
  const char* rowText(int32_t index) override {
    std::snprintf(text_, sizeof text_, "\x07" "2024/%02d/%02d  CHK%07d  -  %9d.%02d  RENT",
                  index % 12 + 1, index % 28 + 1, index, index % 100000, index % 100);
    return text_;
  }
  bool hasMarkerColumn() const override { return true; }
  bool editRow(int32_t) override { return false; }
  int32_t appendRecord() override { return -1; }
  bool deleteRow(int32_t) override { return false; }
  bool onRowNotice(ListSource*, int32_t) override { return false; }

 private:
  char text_[96] = {};
};

// The output file, LPT1 mapped to it.
struct Output {
  TemporaryDirectory dir{"quillon-print-bench"};
  std::string path = dir / "LPT1.OUT";
  Output() { ::setenv("QUILLON_LPT1", path.c_str(), 1); }
  ~Output() { ::unsetenv("QUILLON_LPT1"); }
  // Starts each job on an empty file, outside the timing.
  void reset(benchmark::State& state) {
    state.PauseTiming();
    removeFile(path);
    state.ResumeTiming();
  }
  uint64_t bytes() const {
    uint64_t size = 0;
    fileSize(path, &size);
    return size;
  }
};

void printAll(benchmark::State& state, DbObjArray& list) {
  Output out;
  Screen screen;
  PrintOpts options;
  for (auto _ : state) {
    out.reset(state);
    if (!printList(options, &screen, &list)) return state.SkipWithError("printList");
  }
  state.counters["rows"] = list.rowCount();
  state.counters["MB"] = static_cast<double>(out.bytes()) / 1e6;
}

void BM_PrintListFromMemory(benchmark::State& state) {
  MemoryRows rows;
  printAll(state, rows);
}

void BM_PrintTransactionList(benchmark::State& state) {
  TemporaryDirectory dir("quillon-print-bench-table");
  CODE4 env;
  env.setUniqueMode(kUniqueRefused);
  Table* table = createTransactionTable(env, dir / "CHCKBK.DBF");
  if (table == nullptr || appendTransactions(*table, makeTransactions(kBenchRecords)) != kEngineOk) {
    return state.SkipWithError("table");
  }
  table->setAlias("CHCKBK");
  Screen screen;
  AccountTrans work;
  TransactionArray list(&screen, &work, table);
  list.setSortTag(table->tag("CHCKB6"), false);
  list.clearQuery(true);  // every account: all 100,000 transactions
  if (list.rowCount() != kBenchRecords) return state.SkipWithError("rows");
  printAll(state, list);
}

BENCHMARK(BM_PrintListFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTransactionList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
