// quillon_help: builds the help table from its outline source.
//
//   quillon_help SOURCE TABLE
//   quillon_help --preview SOURCE
//
// SOURCE is the outline (help_source.h); TABLE the table to write (for
// example build/.../HELP.DBF), with its memo, index group and key tag
// beside it, replacing any that are there. A fault in the source is
// reported as "SOURCE:LINE: error: ..." and fails the build (exit 1).
// --preview prints the outline and every page as the viewer lays it out
// (without colours), for the writer to read through.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/help_source.h"
#include "shell/help_text_layout.h"
#include "shell/help_window.h"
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

void preview(const std::vector<quillon::HelpSourceItem>& items) {
  using namespace quillon;
  const int16_t columns = HelpWindow::kColumns - 2;
  const int16_t rows = HelpWindow::kRows - 2;
  for (const HelpSourceItem& item : items) {
    std::printf("%*s%s %s\n", 2 * item.level, "", item.isList ? "[+]" : "<*>",
                item.header.c_str());
    if (item.isList) continue;
    std::vector<std::string> page(static_cast<size_t>(rows), std::string(columns, ' '));
    for (const HelpTextRun& run : layoutHelpText(item.text, columns, rows, 7).runs) {
      page[run.row].replace(run.column, run.text.size(), run.text);
    }
    while (!page.empty() && page.back().find_first_not_of(' ') == std::string::npos) {
      page.pop_back();
    }
    std::printf("    +%s+\n", std::string(columns, '-').c_str());
    for (const std::string& line : page) std::printf("    |%s|\n", line.c_str());
    std::printf("    +%s+\n", std::string(columns, '-').c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillon;
  const bool previewOnly = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
  if (argc != 3) {
    std::fputs("Usage: quillon_help SOURCE TABLE\n       quillon_help --preview SOURCE\n",
               stderr);
    return 2;
  }
  const char* sourcePath = previewOnly ? argv[2] : argv[1];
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
  if (previewOnly) {
    preview(items);
    return 0;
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
