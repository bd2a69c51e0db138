// The engine against SQLite on the same rows and the same tasks: the
// benchmark transactions (transaction_table.h) kept in CHCKBK.DBF with its
// seven tags on one side, in one SQLite table with seven indexes on the
// other (sqlite_transactions.h). Prints, per task, the median time of each
// side over alternating rounds, their ratio (ours / SQLite: below 1.0 we
// are faster), and the resident memory each side added at its peak above
// where it started, with the process's peak in parentheses.
//
// Every measurement runs in a process of its own, forked from this small
// one, so that the memory one task or side held never counts for another.
// Files live in a temporary folder on the disk, as the program's would.
//
//   versus_sqlite [--rounds N] [--records N] [--tasks append,rebuild,...]
//
// Tasks: append (with our appends in batches, and SQLite committing every
// row, beside it), rebuild, walk (with the plain read of the table file
// beside it), seek, pack (delete a tenth of the rows first).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "resident_memory.h"
#include "sqlite_transactions.h"
#include "transaction_table.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSeeks = 10000;
constexpr const char* kAccountQuery = "ACCOUNT_ID=\"BANK        \"";
constexpr const char* kAccount = "BANK";

// What one timed piece of work took.
struct Phase {
  double ms = 0;
  int64_t startKiB = 0;  // resident when it began
  int64_t peakKiB = 0;   // the most resident while it ran
};

// What a measuring process sends back.
struct Outcome {
  bool ok = false;
  int phases = 0;
  Phase phase[2];
  int64_t fileBytes = 0;  // the files the work left, where that is of interest
  char error[240] = {};
};

// Times `work` and records the memory it held. False when it failed.
class Meter {
 public:
  explicit Meter(Outcome& out) : out_(out) {}
  template <typename Work>
  bool phase(Work work) {
    resetPeakResident();
    Phase& p = out_.phase[out_.phases++];
    p.startKiB = residentMemory().currentKiB;
    auto start = Clock::now();
    bool ok = work();
    p.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    p.peakKiB = residentMemory().peakKiB;
    return ok;
  }
  bool fail(const std::string& what) {
    std::snprintf(out_.error, sizeof out_.error, "%s", what.c_str());
    return false;
  }

 private:
  Outcome& out_;
};

struct Setup {
  std::string root;  // the temporary folder
  int records = kBenchRecords;
  std::string oursFixture() const { return root + "/ours/CHCKBK.DBF"; }
  std::string sqliteFixture() const { return root + "/sqlite/trans.db"; }
  std::string scratch(const char* side) const { return root + "/scratch-" + side; }
};

int64_t folderBytes(const std::string& dir) {
  int64_t bytes = 0;
  for (const auto& f : fs::directory_iterator(dir)) bytes += static_cast<int64_t>(f.file_size());
  return bytes;
}

// A fresh copy of a fixture's folder; the path of the copied `file`.
std::string copyFixture(const std::string& fixture, const std::string& scratch) {
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  for (const auto& f : fs::directory_iterator(fs::path(fixture).parent_path())) {
    fs::copy_file(f.path(), fs::path(scratch) / f.path().filename());
  }
  return (fs::path(scratch) / fs::path(fixture).filename()).string();
}

std::vector<std::string> seekKeys(const std::vector<TransactionRecord>& records) {
  BenchRandom r(kBenchSeed + 1);
  std::vector<std::string> keys;
  for (int i = 0; i < kSeeks; ++i) {
    keys.push_back(records[r.below(static_cast<uint32_t>(records.size()))][0]);
  }
  return keys;
}

std::vector<int32_t> rowsToDelete(int records) {
  BenchRandom r(kBenchSeed + 2);
  std::vector<int32_t> rows;
  for (int32_t n = 1; n <= records; ++n) {
    if (r.below(10) == 0) rows.push_back(n);
  }
  return rows;
}

// ---- our side

// Appends as the program makes them (each record to the file at once), or
// in batches as a bulk load may.
bool oursAppend(const Setup& s, Meter& m, Outcome& out, const std::string& dir,
                bool batched = false) {
  const auto records = makeTransactions(s.records);
  fs::remove_all(dir);
  fs::create_directories(dir);
  bool ok = m.phase([&] {
    CODE4 env;
    Table* t = createTransactionTable(env, dir + "/CHCKBK.DBF");
    return t != nullptr && t->setAppendBatching(batched) == kEngineOk &&
           appendTransactions(*t, records) == kEngineOk && env.close(t) == kEngineOk;
  });
  out.fileBytes = folderBytes(dir);
  return ok || m.fail("append");
}

bool oursRebuild(const Setup& s, Meter& m, Outcome&) {
  std::string path = copyFixture(s.oursFixture(), s.scratch("ours"));
  CODE4 env;
  Table* t = env.open(path);
  if (t == nullptr) return m.fail("open");
  return m.phase([&] { return t->reindex() == kEngineOk && env.close(t) == kEngineOk; }) ||
         m.fail("reindex");
}

bool oursWalk(const Setup& s, Meter& m, Outcome&) {
  CODE4 env;
  Table* t = env.open(s.oursFixture());
  if (t == nullptr) return m.fail("open");
  t->select(t->tag("CHCKB6"));
  std::unique_ptr<TableExpression> query = t->parse(kAccountQuery);
  if (t->selected() == nullptr || query == nullptr) return m.fail("tag or query");
  int64_t rows = 0, matched = 0, touched = 0;
  bool ok = m.phase([&] {
    int rc;
    for (rc = t->top(); rc == kEngineOk; rc = t->skip(1)) {
      ++rows;
      bool hit = false;
      if (query->evaluateLogical(&hit) != kEngineOk) return false;
      if (!hit) continue;
      ++matched;
      for (int f = 1; f <= t->fieldCount(); ++f) touched += t->field(f)->text()[0];
    }
    return rc == kEof;
  });
  if (!ok || rows != t->recordCount() || touched == 0) return m.fail("walk");
  return true;
}

// The floor under any walk: the table file read in 64 KiB blocks, from the
// page cache.
bool plainRead(const Setup& s, Meter& m, Outcome&) {
  int fd = ::open(s.oursFixture().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return m.fail("open");
  std::vector<char> block(65536);
  int64_t sum = 0;
  bool ok = m.phase([&] {
    ssize_t n;
    while ((n = ::read(fd, block.data(), block.size())) > 0) sum += block[n - 1];
    return n == 0;
  });
  ::close(fd);
  return (ok && sum != 0) || m.fail("read");
}

bool oursSeek(const Setup& s, Meter& m, Outcome&) {
  const auto keys = seekKeys(makeTransactions(s.records));
  CODE4 env;
  Table* t = env.open(s.oursFixture());
  if (t == nullptr) return m.fail("open");
  t->select(t->tag("CHCKB1"));
  int64_t touched = 0;
  bool ok = m.phase([&] {
    for (const std::string& key : keys) {
      if (t->seek(key) != kEngineOk) return false;
      touched += t->field(1)->text()[0];
    }
    return true;
  });
  return (ok && touched != 0) || m.fail("seek");
}

bool oursPack(const Setup& s, Meter& m, Outcome& out) {
  const auto rows = rowsToDelete(s.records);
  std::string path = copyFixture(s.oursFixture(), s.scratch("ours"));
  CODE4 env;
  Table* t = env.open(path);
  if (t == nullptr) return m.fail("open");
  bool ok = m.phase([&] {
    for (int32_t n : rows) {
      if (t->go(n) != kEngineOk) return false;
      t->deleteRecord();
    }
    return t->flush() == kEngineOk;
  });
  if (!ok) return m.fail("delete");
  const int32_t expected = t->recordCount() - static_cast<int32_t>(rows.size());
  ok = m.phase([&] {
    if (t->pack() != kEngineOk || t->recordCount() != expected) return false;
    return env.close(t) == kEngineOk;
  });
  out.fileBytes = folderBytes(s.scratch("ours"));
  return ok || m.fail("pack");
}

// ---- the SQLite side

bool sqliteAppend(const Setup& s, Meter& m, Outcome& out, const std::string& dir,
                  bool oneTransaction) {
  const auto records = makeTransactions(s.records);
  fs::remove_all(dir);
  fs::create_directories(dir);
  SqliteTransactions db;
  bool ok = m.phase([&] {
    return db.open(dir + "/trans.db") == 0 && db.createSchema() == 0 &&
           db.insertAll(records, oneTransaction) == 0 && db.close() == 0;
  });
  out.fileBytes = folderBytes(dir);
  return ok || m.fail(db.error());
}

bool sqliteRebuild(const Setup& s, Meter& m, Outcome&) {
  std::string path = copyFixture(s.sqliteFixture(), s.scratch("sqlite"));
  SqliteTransactions db;
  if (db.open(path) != 0) return m.fail(db.error());
  return m.phase([&] { return db.reindex() == 0 && db.close() == 0; }) || m.fail(db.error());
}

bool sqliteWalk(const Setup& s, Meter& m, Outcome&) {
  SqliteTransactions db;
  if (db.open(s.sqliteFixture()) != 0) return m.fail(db.error());
  int64_t rows = 0, matched = 0;
  bool ok = m.phase([&] { return db.walkByDate(kAccount, &rows, &matched) == 0; });
  return (ok && rows == s.records) || m.fail("walk: " + db.error());
}

bool sqliteSeek(const Setup& s, Meter& m, Outcome&) {
  const auto keys = seekKeys(makeTransactions(s.records));
  SqliteTransactions db;
  if (db.open(s.sqliteFixture()) != 0) return m.fail(db.error());
  int64_t found = 0;
  bool ok = m.phase([&] { return db.seekKeys(keys, &found) == 0; });
  return (ok && found == kSeeks) || m.fail("seek: " + db.error());
}

bool sqlitePack(const Setup& s, Meter& m, Outcome& out) {
  const auto rows = rowsToDelete(s.records);
  std::string path = copyFixture(s.sqliteFixture(), s.scratch("sqlite"));
  SqliteTransactions db;
  if (db.open(path) != 0) return m.fail(db.error());
  if (!m.phase([&] { return db.deleteRows(rows) == 0; })) return m.fail(db.error());
  bool ok = m.phase([&] { return db.vacuum() == 0 && db.close() == 0; });
  out.fileBytes = folderBytes(s.scratch("sqlite"));
  return ok || m.fail(db.error());
}

// ---- running

using Task = std::function<bool(const Setup&, Meter&, Outcome&)>;

// Runs `task` in a child process and returns what it measured.
Outcome measure(const Setup& setup, const Task& task) {
  Outcome out;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    std::snprintf(out.error, sizeof out.error, "pipe: %s", std::strerror(errno));
    return out;
  }
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    Outcome mine;
    Meter meter(mine);
    mine.ok = task(setup, meter, mine);
    ssize_t written = ::write(pipeFds[1], &mine, sizeof mine);
    ::_exit(written == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  ssize_t got = pid > 0 ? ::read(pipeFds[0], &out, sizeof out) : -1;
  ::close(pipeFds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  if (got != static_cast<ssize_t>(sizeof out)) {
    out = Outcome();
    std::snprintf(out.error, sizeof out.error, "measuring process ended (status %d)", status);
  }
  return out;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The measurements of one side of one task over the rounds.
struct Series {
  std::vector<Outcome> runs;
  // Median time of the phases [from, to), summed per run.
  double ms(int from, int to) const {
    std::vector<double> v;
    for (const Outcome& o : runs) {
      double sum = 0;
      for (int p = from; p < to && p < o.phases; ++p) sum += o.phase[p].ms;
      v.push_back(sum);
    }
    return median(v);
  }
  // Median over the runs of the most memory any of the phases added, and
  // of the process's peak.
  std::pair<double, double> memoryMiB(int from, int to) const {
    std::vector<double> added, peak;
    for (const Outcome& o : runs) {
      int64_t a = 0, p = 0;
      for (int i = from; i < to && i < o.phases; ++i) {
        a = std::max(a, o.phase[i].peakKiB - o.phase[i].startKiB);
        p = std::max(p, o.phase[i].peakKiB);
      }
      added.push_back(static_cast<double>(a) / 1024);
      peak.push_back(static_cast<double>(p) / 1024);
    }
    return {median(added), median(peak)};
  }
  double fileMiB() const {
    std::vector<double> v;
    for (const Outcome& o : runs) v.push_back(static_cast<double>(o.fileBytes) / (1 << 20));
    return median(v);
  }
};

struct TaskPair {
  std::string name;
  Task ours;
  Task sqlite;  // may be empty: only our side
};

void printRow(const char* what, const Series& ours, int oursFrom, int oursTo,
              const Series* sqlite, int sqliteFrom, int sqliteTo) {
  double a = ours.ms(oursFrom, oursTo);
  auto [oursAdded, oursPeak] = ours.memoryMiB(oursFrom, oursTo);
  if (sqlite == nullptr) {
    std::printf("%-52s %9.1f %9s %7s %8.1f (%5.1f)\n", what, a, "", "", oursAdded, oursPeak);
    return;
  }
  double b = sqlite->ms(sqliteFrom, sqliteTo);
  auto [sqliteAdded, sqlitePeak] = sqlite->memoryMiB(sqliteFrom, sqliteTo);
  std::printf("%-52s %9.1f %9.1f %7.2f %8.1f (%5.1f) %8.1f (%5.1f)\n", what, a, b,
              b > 0 ? a / b : 0.0, oursAdded, oursPeak, sqliteAdded, sqlitePeak);
}

int run(int argc, char** argv) {
  Setup setup;
  int rounds = 5;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--rounds") {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (flag == "--records") {
      setup.records = std::max(kSeeks, std::atoi(argv[i + 1]));
    } else if (flag == "--tasks") {
      only = std::string(",") + argv[i + 1] + ",";
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N] [--records N] [--tasks a,b,...]\n", argv[0]);
      return 2;
    }
  }
  auto wanted = [&](const char* task) {
    return only.empty() || only.find(std::string(",") + task + ",") != std::string::npos;
  };
  TemporaryDirectory dir("quillon-versus-sqlite");
  if (dir.path().empty()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  setup.root = dir.path();

  // The filled files the reading tasks work on: as appends leave them.
  for (const Task& fill : {Task([](const Setup& s, Meter& m, Outcome& o) {
                             return oursAppend(s, m, o, s.root + "/ours");
                           }),
                           Task([](const Setup& s, Meter& m, Outcome& o) {
                             return sqliteAppend(s, m, o, s.root + "/sqlite", true);
                           })}) {
    Outcome o = measure(setup, fill);
    if (!o.ok) {
      std::fprintf(stderr, "making the filled tables: %s\n", o.error);
      return 1;
    }
  }

  std::vector<TaskPair> tasks = {
      {"append",
       [](const Setup& s, Meter& m, Outcome& o) { return oursAppend(s, m, o, s.scratch("ours")); },
       [](const Setup& s, Meter& m, Outcome& o) {
         return sqliteAppend(s, m, o, s.scratch("sqlite"), true);
       }},
      {"batched",
       [](const Setup& s, Meter& m, Outcome& o) {
         return oursAppend(s, m, o, s.scratch("ours"), true);
       },
       nullptr},
      {"commits", nullptr,
       [](const Setup& s, Meter& m, Outcome& o) {
         return sqliteAppend(s, m, o, s.scratch("sqlite"), false);
       }},
      {"rebuild", oursRebuild, sqliteRebuild},
      {"walk", oursWalk, sqliteWalk},
      {"read", plainRead, nullptr},
      {"seek", oursSeek, sqliteSeek},
      {"pack", oursPack, sqlitePack},
  };
  std::map<std::string, Series> ours, sqlite;
  for (int round = 0; round < rounds; ++round) {
    for (const TaskPair& task : tasks) {
      std::string group = task.name == "read"                               ? "walk"
                          : task.name == "commits" || task.name == "batched" ? "append"
                                                                             : task.name;
      if (!wanted(group.c_str())) continue;
      // Alternate which side goes first, so neither always meets a warmer machine.
      for (int turn = 0; turn < 2; ++turn) {
        bool oursTurn = (turn == 0) == (round % 2 == 0);
        const Task& t = oursTurn ? task.ours : task.sqlite;
        if (!t) continue;
        Outcome o = measure(setup, t);
        if (!o.ok) {
          std::fprintf(stderr, "%s (%s): %s\n", task.name.c_str(), oursTurn ? "ours" : "SQLite",
                       o.error);
          return 1;
        }
        (oursTurn ? ours : sqlite)[task.name].runs.push_back(o);
      }
    }
    std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
  }

  std::printf("%d records, medians of %d alternating rounds; ms, ratio ours/SQLite,\n"
              "memory added at the peak in MiB (the process's peak in parentheses)\n\n",
              setup.records, rounds);
  std::printf("%-52s %9s %9s %7s %16s %16s\n", "task", "ours", "SQLite", "ratio", "ours memory",
              "SQLite memory");
  char what[128];
  if (wanted("append")) {
    std::snprintf(what, sizeof what, "create + %d appends, every index, close", setup.records);
    printRow(what, ours["append"], 0, 1, &sqlite["append"], 0, 1);
    printRow("  the same, SQLite committing every row", ours["append"], 0, 1, &sqlite["commits"],
             0, 1);
    printRow("  ours in batches (a bulk load), SQLite as above", ours["batched"], 0, 1,
             &sqlite["append"], 0, 1);
    std::printf("  files after the appends: ours %.1f MiB, SQLite %.1f MiB (%.2fx)\n",
                ours["append"].fileMiB(), sqlite["append"].fileMiB(),
                ours["append"].fileMiB() / sqlite["append"].fileMiB());
  }
  if (wanted("rebuild")) printRow("rebuild all indexes", ours["rebuild"], 0, 1, &sqlite["rebuild"], 0, 1);
  if (wanted("walk")) {
    printRow("walk the date tag, every record, account query", ours["walk"], 0, 1,
             &sqlite["walk"], 0, 1);
    printRow("  plain read of the table file (64 KiB blocks)", ours["read"], 0, 1, nullptr, 0, 0);
    std::printf("  walk / plain read: %.1fx\n", ours["walk"].ms(0, 1) / ours["read"].ms(0, 1));
  }
  if (wanted("seek")) {
    std::snprintf(what, sizeof what, "%d random seeks on the unique key", kSeeks);
    printRow(what, ours["seek"], 0, 1, &sqlite["seek"], 0, 1);
  }
  if (wanted("pack")) {
    printRow("delete 10 %, then pack (SQLite: DELETE, VACUUM)", ours["pack"], 0, 2,
             &sqlite["pack"], 0, 2);
    printRow("  pack alone (SQLite: VACUUM)", ours["pack"], 1, 2, &sqlite["pack"], 1, 2);
  }
  return 0;
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) { return quillon::run(argc, argv); }
