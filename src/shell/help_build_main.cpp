// quillon_help: builds the help table from its outline source.
//
//   quillon_help SOURCE TABLE
//
// SOURCE is the outline (help_source.h); TABLE the table to write (for
// example build/.../HELP.DBF), with its memo, index group and key tag
// beside it, replacing any that are there. A fault in the source is
// reported as "SOURCE:LINE: error: ..." and fails the build (exit 1).

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/help_source.h"
#include "shell/help_table_writer.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace {

void printEngineError(quillon::CODE4*, int code, const char* d1, const char* d2, const char* d3) {
  std::fprintf(stderr, "quillon_help: engine error %d", code);
  for (const char* d : {d1, d2, d3}) {
    if (d != nullptr) std::fprintf(stderr, ": %s", d);
  }
  std::fputc('\n', stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillon;
  if (argc != 3) {
    std::fputs("Usage: quillon_help SOURCE TABLE\n", stderr);
    return 2;
  }
  const char* sourcePath = argv[1];
  const char* tablePath = argv[2];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: error: cannot read the help source: %s\n", sourcePath,
                 std::strerror(errno));
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();

  std::vector<HelpSourceItem> items;
  HelpSourceError error;
  if (!parseHelpSource(text.str(), &items, &error)) {
    std::fprintf(stderr, "%s:%d: error: %s\n", sourcePath, error.line, error.message.c_str());
    return 1;
  }

  setErrorHook(printEngineError);
  CODE4 env;
  env.setSafety(false);  // a rebuild replaces the table of the last build
  if (int rc = writeHelpTable(env, tablePath, items)) {
    std::fprintf(stderr, "%s: error: the help table could not be written (%d)\n", tablePath, rc);
    return 1;
  }
  // Read back and checked as the program will open it.
  Table* table = env.open(tablePath);
  std::string problem;
  if (table == nullptr || table->check(&problem) != 0) {
    std::fprintf(stderr, "%s: error: the help table written is not consistent: %s\n", tablePath,
                 problem.c_str());
    return 1;
  }
  env.close(table);
  return 0;
}
