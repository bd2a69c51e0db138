// dbftool at scale: the real program run on tables of the account
// manager's layout (the benchmark data of transaction_table.h) at each size
// asked for, timing every command and taking its peak resident memory from
// the kernel (wait4), the median of several runs of each.
//
//   dbftool_scale_bench [--records 100000,1000000] [--runs 3]
//                       [--dbftool PATH] [--dir DIR [--keep]]
//
// For each size: a source table is filled through the engine and exported
// (timed) to the CSV the runs import. Each run then imports it into a new,
// empty table, checks that table, rebuilds its tags, marks every tenth
// record deleted (through the engine, untimed) and packs it. The last
// column of the report gives each figure against the smallest size's.
// Files live in a temporary folder unless --dir names one; --keep leaves
// each size's source table and CSV there (DIR/N/source, DIR/N/rows.csv).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "transaction_table.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

struct Figure {
  double seconds = 0;
  double residentMb = 0;
};

struct Options {
  std::vector<int> sizes{100000, 1000000};
  int runs = 3;
  std::string dbftool;
  std::string directory;
  bool keep = false;
};

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "dbftool_scale_bench: %s\n", what.c_str());
  std::exit(2);
}

// Runs dbftool with `args`, standard input and output on the files named
// ("" leaves them alone); exits when the command fails.
Figure runTool(const Options& o, const std::vector<std::string>& args, const std::string& in,
               const std::string& out) {
  std::vector<char*> argv;
  std::string program = o.dbftool;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) die("fork failed");
  if (pid == 0) {
    if (!in.empty()) {
      int fd = open(in.c_str(), O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) _exit(127);
    }
    int fd = open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) die("wait4 failed");
  Figure f;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.residentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    die("dbftool " + args[0] + " failed (status " + std::to_string(WEXITSTATUS(status)) + ")");
  }
  return f;
}

void fillSource(const std::string& path, int records) {
  CODE4 env;
  Table* t = createTransactionTable(env, path);
  if (t == nullptr) die("cannot create " + path);
  int rc = forEachTransaction(records, kBenchSeed, [&](TransactionRecord&& record) {
    return appendTransaction(*t, record);
  });
  if (rc != kEngineOk || env.close(t) != kEngineOk) die("cannot fill " + path);
}

void createEmpty(const std::string& path) {
  CODE4 env;
  Table* t = createTransactionTable(env, path);
  if (t == nullptr || env.close(t) != kEngineOk) die("cannot create " + path);
}

void deleteEveryTenth(const std::string& path) {
  CODE4 env;
  Table* t = env.open(path);
  if (t == nullptr) die("cannot open " + path);
  for (int32_t r = 10; r <= t->recordCount(); r += 10) {
    if (t->go(r) != kEngineOk) die("cannot read " + path);
    t->deleteRecord();
  }
  if (env.close(t) != kEngineOk) die("cannot write " + path);
}

Figure median(std::vector<Figure> runs) {
  auto middle = [&](auto key) {
    std::vector<double> v;
    for (const Figure& f : runs) v.push_back(key(f));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  return {middle([](const Figure& f) { return f.seconds; }),
          middle([](const Figure& f) { return f.residentMb; })};
}

const char* const kCommands[] = {"export", "import", "check", "reindex", "pack"};

std::map<std::string, Figure> measure(const Options& o, const std::string& parent, int records) {
  std::string dir = parent + "/" + std::to_string(records);
  createDirectory(dir);
  std::string sourceDir = dir + "/source";
  createDirectory(sourceDir);
  std::string source = sourceDir + "/CHCKBK.DBF";
  std::string csv = dir + "/rows.csv";
  std::fprintf(stderr, "filling %d records...\n", records);
  fillSource(source, records);
  std::map<std::string, std::vector<Figure>> runs;
  for (int run = 0; run < o.runs; ++run) {
    std::fprintf(stderr, "run %d of %d at %d records\n", run + 1, o.runs, records);
    runs["export"].push_back(runTool(o, {"export", source}, "", csv));
    std::string targetDir = dir + "/run" + std::to_string(run);
    createDirectory(targetDir);
    std::string target = targetDir + "/CHCKBK.DBF";
    createEmpty(target);
    runs["import"].push_back(runTool(o, {"import", target}, csv, ""));
    runs["check"].push_back(runTool(o, {"check", target}, "", ""));
    runs["reindex"].push_back(runTool(o, {"reindex", target}, "", ""));
    deleteEveryTenth(target);
    runs["pack"].push_back(runTool(o, {"pack", target}, "", ""));
    removeTree(targetDir);
  }
  if (!o.keep) removeTree(dir);
  std::map<std::string, Figure> medians;
  for (auto& [name, figures] : runs) medians[name] = median(figures);
  return medians;
}

std::vector<int> parseSizes(const std::string& text) {
  std::vector<int> sizes;
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int n = std::atoi(part.c_str());
    if (n <= 0) die("--records wants positive counts separated by commas");
    sizes.push_back(n);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return sizes;
}

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) die(a + " needs a value");
      return argv[++i];
    };
    if (a == "--records") {
      o.sizes = parseSizes(value());
    } else if (a == "--runs") {
      o.runs = std::max(1, std::atoi(value().c_str()));
    } else if (a == "--dbftool") {
      o.dbftool = value();
    } else if (a == "--dir") {
      o.directory = value();
    } else if (a == "--keep") {
      o.keep = true;
    } else {
      die("unknown argument " + a);
    }
  }
  if (o.dbftool.empty()) {
    // Beside this program in the build tree.
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) die("give --dbftool PATH");
    std::string path(self, static_cast<size_t>(n));
    o.dbftool = path.substr(0, path.rfind('/')) + "/../src/dbftool/dbftool";
  }
  if (access(o.dbftool.c_str(), X_OK) != 0) die(o.dbftool + " is not a program (--dbftool)");
  if (o.keep && o.directory.empty()) die("--keep needs --dir");
  return o;
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  using namespace quillon;
  Options o = parseOptions(argc, argv);
  std::unique_ptr<TemporaryDirectory> temporary;
  std::string dir = o.directory;
  if (dir.empty()) {
    temporary = std::make_unique<TemporaryDirectory>("dbftool-scale");
    dir = temporary->path();
  }
  std::vector<std::map<std::string, Figure>> results;
  for (int n : o.sizes) results.push_back(measure(o, dir, n));
  std::printf("%-8s %10s %10s %10s %9s %9s\n", "command", "records", "seconds", "peak MB",
              "x time", "x memory");
  for (const char* command : kCommands) {
    const Figure& base = results[0][command];
    for (size_t s = 0; s < o.sizes.size(); ++s) {
      const Figure& f = results[s][command];
      std::printf("%-8s %10d %10.3f %10.1f %9.2f %9.2f\n", command, o.sizes[s], f.seconds,
                  f.residentMb, f.seconds / base.seconds, f.residentMb / base.residentMb);
    }
  }
  return 0;
}
