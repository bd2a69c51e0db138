/*
 * Turns an outline source into the help table, or prints it as plain text. The source is read and
 * parsed completely before either branch starts, so a faulty source leaves the table of the last
 * build untouched. On the build path the engine's errors are sent to err, the table is written,
 * and it is then opened again and checked before success is reported. Every failure prints its
 * reason and returns at once.
 */
#include "shell/help_build.h"

#include <cstring>

#include "platform/file_system.h"
#include "shell/help_source.h"
#include "shell/help_table_writer.h"
#include "shell/help_text_layout.h"
#include "shell/help_window.h"
#include "tui/cell.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

namespace {

void preview(const std::vector<HelpSourceItem>& items, std::FILE* out) {
  constexpr int16_t columns = HelpWindow::kPageColumns;
  constexpr int16_t rows = HelpWindow::kPageRows;
  const std::string rule = "    +" + std::string(static_cast<size_t>(columns), '-') + "+\n";
  for (const HelpSourceItem& item : items) {
    std::fprintf(out, "%*s%s %s\n", 2 * item.level, "", item.isList ? "[+]" : "<*>",
                 item.header.c_str());
    if (item.isList) continue;
    std::vector<std::string> page(static_cast<size_t>(rows), std::string(columns, ' '));
    // Each run replaces as many blanks as it has characters, so a line keeps its width and the
    // right border stays aligned. This relies on the layout keeping rows and columns within the
    // page.
    for (const HelpTextRun& run : layoutHelpText(item.text, columns, rows, attr::LightGrey).runs) {
      page[static_cast<size_t>(run.row)].replace(static_cast<size_t>(run.column), run.text.size(),
                                                 run.text);
    }
    // Blank rows at the bottom are dropped; a page with nothing on it prints as two rules with no
    // lines between.
    while (!page.empty() && page.back().find_first_not_of(' ') == std::string::npos) {
      page.pop_back();
    }
    std::fputs(rule.c_str(), out);
    for (const std::string& line : page) std::fprintf(out, "    |%s|\n", line.c_str());
    std::fputs(rule.c_str(), out);
  }
}

// The engine's errors, on err, for the one run.
class EngineErrorsTo {
 public:
  explicit EngineErrorsTo(std::FILE* err)
      : previous_(setErrorHook([err](CODE4*, int code, const char* d1, const char* d2,
                                     const char* d3) {
          std::fprintf(err, "quillon_help: engine error %d", code);
          for (const char* d : {d1, d2, d3}) {
            if (d != nullptr) std::fprintf(err, ": %s", d);
          }
          std::fputc('\n', err);
        })) {}
  ~EngineErrorsTo() { setErrorHook(previous_); }
  // A copy would put the previous hook back a second time, at the wrong moment.
  EngineErrorsTo(const EngineErrorsTo&) = delete;
  EngineErrorsTo& operator=(const EngineErrorsTo&) = delete;

 private:
  ErrorHook previous_;
};

}  // namespace

int runHelpBuild(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  const bool previewOnly = args.size() == 2 && args[0] == "--preview";
  if (args.size() != 2) {
    std::fputs("Usage: quillon_help SOURCE TABLE\n       quillon_help --preview SOURCE\n", err);
    return 2;
  }
  const std::string& sourcePath = previewOnly ? args[1] : args[0];
  // In preview mode this names the source as well, so it must not be used before the preview has
  // returned.
  const std::string& tablePath = args[1];
  std::string text;
  if (int e = readFile(sourcePath, &text)) {
    std::fprintf(err, "%s: error: cannot read the help source: %s\n", sourcePath.c_str(),
                 std::strerror(e));
    return 1;
  }
  std::vector<HelpSourceItem> items;
  HelpSourceError error;
  if (!parseHelpSource(text, &items, &error)) {
    std::fprintf(err, "%s:%d: error: %s\n", sourcePath.c_str(), error.line, error.message.c_str());
    return 1;
  }
  if (previewOnly) {
    preview(items, out);
    return 0;
  }

  // Declared before the environment and so destroyed after it: errors raised while the environment
  // shuts down still reach err.
  EngineErrorsTo errors(err);
  CODE4 env;
  env.setSafety(false);  // a rebuild replaces the table of the last build
  if (int rc = writeHelpTable(env, tablePath, items)) {
    std::fprintf(err, "%s: error: the help table could not be written (%d)\n", tablePath.c_str(),
                 rc);
    return 1;
  }
  // Read back and checked as the program will open it.
  Table* table = env.open(tablePath);
  std::string problem;
  // A table that cannot be opened counts as inconsistent too; problem is then still empty.
  const bool consistent = table != nullptr && table->check(&problem) == 0;
  if (table != nullptr) env.close(table);
  if (!consistent) {
    std::fprintf(err, "%s: error: the help table written is not consistent: %s\n",
                 tablePath.c_str(), problem.c_str());
    return 1;
  }
  return 0;
}

}  // namespace quillon
