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
        << "[DATA]\r\n[CHCKBK]\r\nACCOUNTS=" << (dir / "ACCOUNTS.DBF") << "\r\nACCOUNTID=BANK\r\nTAG4=CHCKB6\r\n";
  }
};

const BrowseData& data() {
  static const BrowseData d;
  return d;
}

// The program's environment over the table, opened under its alias, and
// a transaction list on it in the shipped view's order.
struct Session {
  CODE4 env;
  Profile profile{data().profile.c_str()};
  Screen screen;
  Table* table = nullptr;

  Session() {
    env.setUniqueMode(kUniqueRefused);
    table = env.open(data().table);
    if (table != nullptr) table->setAlias("CHCKBK");
  }
  BrowseEnvironment browse() { return {env, profile, data().profile}; }
  void dateOrder(TransactionArray& list) { list.setSortTag(table->tag("CHCKB6"), false); }
};

void BM_OpenManagerOnAccount(benchmark::State& state) {
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  int32_t rows = 0;
  for (auto _ : state) {
    auto* mgr = new TransTableMgr(s.browse(), &s.screen, "CHCKBK");
    if (mgr->open(nullptr) != 0 || mgr->transactions() == nullptr) {
      delete mgr;
      return state.SkipWithError("manager open");
    }
    rows = mgr->transactions()->rowCount();
    delete mgr;
  }
  state.counters["rows"] = rows;
}

// The list rebuilt for another account: the query walk and both totals.
void BM_SelectAccount(benchmark::State& state) {
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  AccountTrans work;
  TransactionArray list(&s.screen, &work, s.table);
  s.dateOrder(list);
  const char* accounts[] = {"BANK", "CASH"};
  int i = 0;
  for (auto _ : state) {
    if (!list.selectAccount(accounts[i++ % 2])) return state.SkipWithError("select");
  }
  state.counters["rows"] = list.rowCount();
}

void BM_RowTextPage(benchmark::State& state) {
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  AccountTrans work;
  TransactionArray list(&s.screen, &work, s.table);
  s.dateOrder(list);
  list.selectAccount("BANK");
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
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  AccountTrans work;
  TransactionArray list(&s.screen, &work, s.table);
  s.dateOrder(list);
  list.selectAccount("BANK");
  BenchRandom random(kBenchSeed);
  // Across the runs the framework makes, so every save changes the record.
  static int edits = 0;
  for (auto _ : state) {
    const int32_t row = static_cast<int32_t>(random.below(static_cast<uint32_t>(list.rowCount())));
    if (list.goToRow(row) != 0) return state.SkipWithError("goToRow");
    const std::string text = "Edited " + std::to_string(++edits);
    work.description.SetString(text.c_str());
    if (work.Save() != 0) return state.SkipWithError("save");
    list.reselect();
  }
}

BENCHMARK(BM_OpenManagerOnAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowTextPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveEditedAndReselect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
