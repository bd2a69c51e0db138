// The card manager on 100,000 cards in 50 card files: opening the manager
// on a saved card file (the quick list loaded, the list built with the
// file's query in company order), switching to another file, and printing
// a sheet of 24 labels (3 across, 8 down) through the shipped label script.
// Files live in a temporary folder on the disk, as the program's would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "apps/card2/card2_array.h"
#include "apps/card2/card2_table_mgr.h"
#include "bench_session.h"
#include "card_table.h"
#include "platform/file_system.h"
#include "print/label_printing.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// The filled table, a quick list of the 50 file names, the shipped label
// script and a profile that names FILE07 as the file shown, in the
// shipped view: cards in company order (TAG4=CARD24).
struct CardData {
  TemporaryDirectory dir{"quillon-card-bench"};
  std::string table = dir / "CARD2.DBF";
  std::string profile = dir / "QUILLON.INI";
  std::string script = std::string(QUILLON_SOURCE_DIR) + "/share/LABEL.SPC";

  CardData() {
    CODE4 env;
    Table* t = createCardTable(env, table);
    if (t == nullptr || appendCards(*t, makeCards(kBenchRecords)) != kEngineOk) std::abort();
    env.close(t);
    std::ofstream names(dir / "CARDFILE.LST", std::ios::binary);
    for (int i = 0; i < kBenchCardFiles; ++i) names << cardFileName(i) << "\r\n";
    std::ofstream(profile, std::ios::binary)
        << "[DATA]\r\n[CARD2]\r\nQUICKLST=" << (dir / "CARDFILE.LST")
        << "\r\nFILE=FILE07\r\nTAG4=CARD24\r\n";
  }
};

const CardData& data() {
  static const CardData d;
  return d;
}

struct Session : BenchSession {
  Session() : BenchSession(data().table, data().profile, "CARD2") {}
};

// A card list in company order showing one file.
struct FileList : Session {
  Card2 work;
  std::unique_ptr<Card2Array> list;

  explicit FileList(const std::string& file) {
    if (table == nullptr) return;
    list = std::make_unique<Card2Array>(&screen, &work, table, browse());
    list->setSortTag(table->tag("CARD24"), false);
    if (!list->selectFile(file)) list.reset();
  }
};

void BM_OpenManagerOnFile(benchmark::State& state) {
  Session s;
  benchManagerOpen(state, s, "CARD2", &Card2TableMgr::cards);
}

// The list rebuilt for another card file: the query walk over the table
// in company order.
void BM_SwitchFile(benchmark::State& state) {
  FileList s("FILE07");
  if (s.list == nullptr) return state.SkipWithError("open");
  const char* files[] = {"FILE08", "FILE07"};
  int i = 0;
  for (auto _ : state) {
    if (!s.list->selectFile(files[i++ % 2])) return state.SkipWithError("select");
  }
  state.counters["rows"] = s.list->rowCount();
}

// The 24 cards of the sheet file as one sheet of 3 x 8 labels: each card
// loaded, the script run and filled, the sheet written.
void BM_PrintLabelSheet(benchmark::State& state) {
  FileList s(kSheetFile);
  if (s.list == nullptr || s.list->rowCount() != kSheetCards) {
    return state.SkipWithError("sheet file");
  }
  const LabelGeometry sheet{3, 3, 26, 8, 3, 8, true};
  const std::string out = data().dir / "LABELS.TXT";
  int32_t labels = 0;
  for (auto _ : state) {
    std::remove(out.c_str());
    const LabelSheetRun run = printLabelSheets(*s.list, s.work, "CARD2", data().script.c_str(),
                                               sheet, out.c_str());
    if (run.sheets != 1) return state.SkipWithError("sheet not printed");
    labels = run.labels;
  }
  state.counters["labels"] = labels;
}

BENCHMARK(BM_OpenManagerOnFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintLabelSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
