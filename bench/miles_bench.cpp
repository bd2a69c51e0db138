// The mileage log on 100,000 trips of 20 vehicles and 120 charge codes:
// opening the manager with a saved date range (the name lists loaded, the
// list built with the range), the summary of all vehicles over every
// date, and the save of one edited trip with its uniqueness check followed
// by the rebuild of the list. Files live in a temporary folder on the
// disk, as the program's would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "apps/miles/date_range.h"
#include "apps/miles/mile_rec_array.h"
#include "apps/miles/mileage_summary.h"
#include "apps/miles/mileage_table_mgr.h"
#include "bench_session.h"
#include "mileage_table.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "profile/profile.h"
#include "tables/browse_environment.h"
#include "tui/screen.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// A year of the ten the trips cover.
constexpr const char* kSavedRange = "DATE>=STOD(\"20200101\").AND.DATE<=STOD(\"20201231\")";

// The filled table, both name lists and a profile naming them, with the
// year 2020 as the saved range.
struct MilesData {
  TemporaryDirectory dir{"quillon-miles-bench"};
  std::string table = dir / "MILES.DBF";
  std::string profile = dir / "QUILLON.INI";

  MilesData() {
    CODE4 env;
    Table* t = createMileageTable(env, table);
    if (t == nullptr || appendTrips(*t, makeTrips(kBenchRecords)) != kEngineOk) std::abort();
    env.close(t);
    std::ofstream(dir / "VEHLST.LST", std::ios::binary) << vehicleListText();
    std::ofstream(dir / "ACCNTLST.LST", std::ios::binary) << chargeCodeListText();
    std::ofstream(profile, std::ios::binary)
        << "[DATA]\r\n[MILES]\r\nACCNTLST=" << (dir / "ACCNTLST.LST")
        << "\r\nVEHLST=" << (dir / "VEHLST.LST") << "\r\nQUERY=" << kSavedRange << "\r\n";
  }
};

const MilesData& data() {
  static const MilesData d;
  return d;
}

struct Session : BenchSession {
  Session() : BenchSession(data().table, data().profile, "MILES") {}
};

void BM_OpenManagerWithSavedRange(benchmark::State& state) {
  Session s;
  benchManagerOpen(state, s, "MILES", &MileageTableMgr::trips);
}

// Part of the opening: a new record list builds itself once, in the order
// of the table's last tag (MILE3B), before the manager applies the saved
// range and builds it again.
void BM_NewListFirstBuild(benchmark::State& state) {
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  MileRec work;
  for (auto _ : state) {
    MileRecArray list(&s.screen, &work, s.table);
    benchmark::DoNotOptimize(list.rowCount());
  }
}

// The summary of every vehicle from 1990/01/01 to today, in the list's
// order (MILE3B), as command 105 builds it.
void BM_AllVehiclesSummary(benchmark::State& state) {
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  const std::string filter = DateRangeExpression("DATE", kFirstRangeDate, todayDate());
  Tag* order = s.table->tag("MILE3B");
  size_t groups = 0;
  for (auto _ : state) {
    MileRec scratch;
    MileageSummary summary(MileRec::kVehicleWidth);
    if (BuildMileageSummary(*s.table, order, scratch, MileRec::kVehicle, filter, summary) != 0) {
      return state.SkipWithError("summary");
    }
    groups = summary.groups().size();
  }
  state.counters["groups"] = static_cast<double>(groups);
}

// An edited start reading: the trip's checks (the uniqueness seek among
// them), its save with both tags brought up to date, and the rebuild of
// the list with the saved range.
void BM_SaveTripWithCheckAndReselect(benchmark::State& state) {
  Session s;
  if (s.table == nullptr) return state.SkipWithError("open");
  MileRec work;
  MileRecArray list(&s.screen, &work, s.table);
  list.setQuery(kSavedRange, true);
  if (list.rowCount() == 0) return state.SkipWithError("no rows");
  BenchRandom random(kBenchSeed);
  int refused = 0;
  for (auto _ : state) {
    const int32_t row = static_cast<int32_t>(random.below(static_cast<uint32_t>(list.rowCount())));
    if (list.goToRow(row) != 0) return state.SkipWithError("goToRow");
    // One up while the trip is longer than 1, else one down: the start
    // stays below the end and moves every time.
    const int32_t begin = work.odBeg.Value();
    work.odBeg.SetValue(work.Distance() > 1 ? begin + 1 : begin - 1);
    if (work.ErrorText(nullptr) != nullptr) {
      ++refused;
      work.Reload();
      continue;
    }
    if (work.Save() != 0) return state.SkipWithError("save");
    list.reselect();
  }
  state.counters["refused"] = refused;
}

BENCHMARK(BM_OpenManagerWithSavedRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewListFirstBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllVehiclesSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTripWithCheckAndReselect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
