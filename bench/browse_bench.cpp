// The account manager's browse path on 100,000 transactions of ten
// accounts: opening the manager on one account (the list built with the
// account query and both totals), one page of 20 row texts, and a save of
// one edited transaction followed by the rebuild of the list. Files live in
// a temporary folder on the disk, as the program's would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "apps/checkbook/trans_table_mgr.h"
#include "apps/checkbook/transaction_array.h"
#include "platform/file_system.h"
#include "profile/profile.h"
#include "tables/browse_environment.h"
#include "bench_session.h"
#include "transaction_table.h"
#include "tui/screen.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// The filled table and a profile that names BANK as the account shown, in
// the shipped view: transactions in date order (TAG4=CHCKB6).
struct BrowseData {
  TemporaryDirectory dir{"quillon-browse-bench"};
  std::string table = dir / "CHCKBK.DBF";
  std::string profile = dir / "QUILLON.INI";

  BrowseData() {
    CODE4 env;
    Table* t = createTransactionTable(env, table);
    if (t == nullptr || appendTransactions(*t, makeTransactions(kBenchRecords)) != kEngineOk) {
      std::abort();
    }
    env.close(t);
    std::ofstream(profile, std::ios::binary)
        << "[DATA]\r\n[CHCKBK]\r\nACCOUNTS=" << (dir / "ACCOUNTS.DBF")
        << "\r\nACCOUNTID=BANK\r\nTAG4=CHCKB6\r\n";
  }
};

const BrowseData& data() {
  static const BrowseData d;
  return d;
}

struct Session : BenchSession {
  Session() : BenchSession(data().table, data().profile, "CHCKBK") {}
};

// A transaction list on the table in the shipped view's order, showing
// BANK.
struct BankList : Session {
  AccountTrans work;
  std::unique_ptr<TransactionArray> list;

  BankList() {
    if (table == nullptr) return;
    list = std::make_unique<TransactionArray>(&screen, &work, table);
    list->setSortTag(table->tag("CHCKB6"), false);
    list->selectAccount("BANK");
  }
};

void BM_OpenManagerOnAccount(benchmark::State& state) {
  Session s;
  benchManagerOpen(state, s, "CHCKBK", &TransTableMgr::transactions);
}

// Part of the opening: a new record list builds itself once, in the order
// of the table's last tag (USER_CODE here), before the manager applies the
// saved view and builds it again.
void BM_NewListFirstBuild(benchmark::State& state) {
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  AccountTrans work;
  for (auto _ : state) {
    TransactionArray list(&s.screen, &work, s.table);
    benchmark::DoNotOptimize(list.rowCount());
  }
}

// The list rebuilt for another account: the query walk and both totals.
void BM_SelectAccount(benchmark::State& state) {
  BankList s;
  if (s.list == nullptr) return state.SkipWithError("open");
  TransactionArray& list = *s.list;
  const char* accounts[] = {"BANK", "CASH"};
  int i = 0;
  for (auto _ : state) {
    if (!list.selectAccount(accounts[i++ % 2])) return state.SkipWithError("select");
  }
  state.counters["rows"] = list.rowCount();
}

void BM_RowTextPage(benchmark::State& state) {
  BankList s;
  if (s.list == nullptr) return state.SkipWithError("open");
  TransactionArray& list = *s.list;
  const int32_t pages = list.rowCount() / 20;
  if (pages == 0) return state.SkipWithError("no rows");
  size_t bytes = 0;
  int32_t page = 0;
  for (auto _ : state) {
    const int32_t first = (page++ % pages) * 20;
    for (int32_t row = first; row < first + 20; ++row) {
      const char* text = list.rowText(row);
      bytes += text != nullptr ? std::char_traits<char>::length(text) : 0;
    }
  }
  benchmark::DoNotOptimize(bytes);
}

void BM_SaveEditedAndReselect(benchmark::State& state) {
  BankList s;
  if (s.list == nullptr) return state.SkipWithError("open");
  TransactionArray& list = *s.list;
  BenchRandom random(kBenchSeed);
  // Across the runs the framework makes, so every save changes the record.
  static int edits = 0;
  for (auto _ : state) {
    const int32_t row = static_cast<int32_t>(random.below(static_cast<uint32_t>(list.rowCount())));
    if (list.goToRow(row) != 0) return state.SkipWithError("goToRow");
    const std::string text = "Edited " + std::to_string(++edits);
    s.work.description.SetString(text.c_str());
    if (s.work.Save() != 0) return state.SkipWithError("save");
    list.reselect();
  }
}

BENCHMARK(BM_OpenManagerOnAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewListFirstBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowTextPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveEditedAndReselect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
