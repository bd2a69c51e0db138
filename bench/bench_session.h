#pragma once
// What the record managers' benchmarks share: the program's environment
// over one benchmark table (the engine refusing duplicate unique keys, the
// profile, a screen, the table opened under its application name), and
// the opening of a manager window on it, as the main menu opens one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "profile/profile.h"
#include "tables/browse_environment.h"
#include "tui/screen.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

struct BenchSession {
  BenchSession(const std::string& tablePath, const std::string& profilePath, const char* alias)
      : profile(profilePath.c_str()), profileName(profilePath) {
    env.setUniqueMode(kUniqueRefused);
    table = env.open(tablePath);
    if (table != nullptr) table->setAlias(alias);
  }
  BrowseEnvironment browse() { return {env, profile, profileName}; }

  CODE4 env;
  Profile profile;
  std::string profileName;
  Screen screen;
  Table* table = nullptr;
};

// Builds and opens a Manager named name each iteration (its list through
// rows(), the manager's typed list accessor), then deletes it; the rows
// the list showed are the counter.
template <class Manager, class List>
void benchManagerOpen(benchmark::State& state, BenchSession& s, const char* name,
                      List* (Manager::*rows)() const) {
  if (s.table == nullptr) return state.SkipWithError("open");
  int32_t shown = 0;
  for (auto _ : state) {
    auto* mgr = new Manager(s.browse(), &s.screen, name);
    if (mgr->open(nullptr) != 0 || (mgr->*rows)() == nullptr) {
      delete mgr;
      return state.SkipWithError("manager open");
    }
    shown = (mgr->*rows)()->rowCount();
    delete mgr;
  }
  state.counters["rows"] = shown;
}

}  // namespace quillon
