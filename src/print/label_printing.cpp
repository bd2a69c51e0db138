#include "print/label_printing.h"

#include <memory>
#include <new>
#include <string>

#include "print/fill_from_record.h"
#include "print/label_layout_dialog.h"
#include "print/print_job.h"
#include "print/print_opts.h"
#include "print/print_page.h"
#include "print/print_script.h"
#include "tables/browse_environment.h"
#include "tables/db_object_array.h"
#include "tui/message_box.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr const char* kTitle = "Label Print";

// The format table for one job, closed when the job ends.
class FormatTable {
 public:
  FormatTable(CODE4& env, const char* path) : env_(env), table_(openFormatTable(env, path)) {}
  ~FormatTable() {
    if (table_ != nullptr) env_.close(table_);
  }
  FormatTable(const FormatTable&) = delete;
  FormatTable& operator=(const FormatTable&) = delete;
  Table* get() const { return table_; }

 private:
  CODE4& env_;
  Table* table_;
};

}  // namespace

LabelSheetRun printLabelSheets(DbObjectArray& list, DbObject& record, const char* alias,
                               const char* script, const LabelGeometry& g,
                               const char* destination,
                               const std::function<void()>& scriptFailed) {
  LabelSheetRun run;
  PrintPage sheet(static_cast<int16_t>(g.sheetLines()), static_cast<int16_t>(g.sheetColumns()));
  sheet.setFormFeed(g.formFeed);
  PrintPage label(static_cast<int16_t>(g.height), static_cast<int16_t>(g.width - 1));
  PrintJob job(destination);
  int32_t row = 0;
  bool more = true;
  while (more) {
    int32_t placed = 0;
    for (int32_t r = 0; r < g.down && more; ++r) {
      for (int32_t c = 0; c < g.across; ++c) {
        if (list.goToRow(row++) != 0) {
          more = false;
          break;
        }
        label.clear();
        if (runScript(label, script) != 0) {
          ++run.scriptErrors;
          if (scriptFailed) scriptFailed();
          continue;
        }
        fillFromRecord(label, record, alias);
        sheet.putBlock(label, static_cast<int16_t>(g.top + r * g.height),
                       static_cast<int16_t>(g.left + c * g.width));
        ++placed;
      }
    }
    if (placed > 0) {
      run.labels += placed;
      if (job.print(sheet) == 0) {
        ++run.sheets;
      } else {
        ++run.failedSheets;
      }
      sheet.clear();
    }
  }
  if (job.finish() != 0 && run.sheets > 0) {
    // The destination took the sheets but failed at the end (a printer
    // command that exited with an error): none of them counts as printed.
    run.failedSheets += run.sheets;
    run.sheets = 0;
  }
  return run;
}

bool printLabels(DbObjectArray& list, DbObject& record, const BrowseEnvironment& env) {
  WinContainer* owner = list.parentWindow();
  Table* cards = list.table();
  if (cards == nullptr) return true;
  const std::string alias(cards->alias());
  const char* script = env.readProfile(alias.c_str(), "LABELSPEC");
  const char* formatsPath = env.readProfile(alias.c_str(), "LABELSU");
  if (script == nullptr || *script == '\0' || formatsPath == nullptr || *formatsPath == '\0') {
    messageBox(owner, "Missing label setup in profile", kTitle, buttons::Ok);
    return true;
  }
  // Copies: the profile may be written (and its texts replaced) meanwhile.
  const std::string scriptPath(script);
  const std::string formatsName(formatsPath);
  FormatTable formats(env.engine(), formatsName.c_str());
  if (formats.get() == nullptr) {
    messageBox(owner, "Could not open or create file", formatsName.c_str(), buttons::Ok);
    return true;
  }
  std::unique_ptr<LabelFormat> format(new (std::nothrow) LabelFormat());
  if (format == nullptr) {
    messageBox(owner, "Out of memory", kTitle, buttons::Ok);
    return true;
  }
  {
    LabelLayoutDialog dialog(owner, formats.get(), format.get());
    if (dialog.run() != cmd::Ok) return true;
  }
  RttiObject* options = env.printOptions();
  if (options == nullptr || !options->isA("PrintOpts")) return true;
  const char* destination = static_cast<PrintOpts*>(options)->destinationName(owner);
  if (destination == nullptr) return true;
  const LabelGeometry g = format->geometry();
  // Only a format on no record (a table nothing could be added to) gets
  // here unchecked: there is nothing to print it with.
  if (!labelLayoutProblems(g).empty()) return true;

  const auto tell = [owner] { messageBox(owner, "Error processing script", kTitle, buttons::Ok); };
  // The script does not depend on the record: when it fails before the
  // first label it would fail on every one.
  if (list.rowCount() > 0) {
    PrintPage trial(static_cast<int16_t>(g.height), static_cast<int16_t>(g.width - 1));
    if (runScript(trial, scriptPath.c_str()) != 0) {
      tell();
      return true;
    }
  }
  const std::string target(destination);
  const LabelSheetRun run =
      printLabelSheets(list, record, alias.c_str(), scriptPath.c_str(), g, target.c_str(), tell);
  if (run.failedSheets > 0) {
    messageBox(owner, "An error occurred while printing", kTitle, buttons::Ok);
  }
  return true;
}

}  // namespace quillon
