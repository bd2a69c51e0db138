/*
 * Flushes or closes all tables of an engine environment, carrying on past those that fail, and
 * words the failures for the user. While closing, a temporary error hook writes into one local
 * record that is filled anew for each table.
 */
#include "shell/table_closing.h"

#include <utility>

#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

std::vector<std::string> flushTables(CODE4& env) {
  std::vector<std::string> failed;
  for (const auto& table : env.tables()) {
    if (table->flush() != kEngineOk) failed.emplace_back(table->alias());
  }
  // Without this, the code of a failed write would stay behind in env after the names have been
  // returned.
  env.setErrorCode(0);
  return failed;
}

namespace {

// The descriptions of an error, joined; the table's own path is left out
// (the report names it already).
std::string reasonOf(const std::string& tablePath, const char* d1, const char* d2,
                     const char* d3) {
  std::string reason;
  for (const char* d : {d1, d2, d3}) {
    if (d == nullptr || *d == '\0' || tablePath == d) continue;
    if (!reason.empty()) reason += ": ";
    reason += d;
  }
  return reason;
}

}  // namespace

std::vector<UnclosedTable> closeTables(CODE4& env) {
  std::vector<UnclosedTable> unclosed;
  UnclosedTable current;
  ErrorHook previous = setErrorHook([&current](CODE4* e, int code, const char* d1,
                                               const char* d2, const char* d3) {
    // Later errors of the same table are dropped, so code and reason both come from the first one.
    if (current.code == 0) {
      current.code = code;
      current.reason = reasonOf(current.path, d1, d2, d3);
    }
    if (e != nullptr) e->setErrorCode(0);
  });
  // The loop ends only because env.close takes the table off the list even when closing fails.
  while (!env.tables().empty()) {
    Table* table = env.tables().back().get();
    // Set before the close, since the hook compares the descriptions with current.path.
    current = UnclosedTable{table->path(), 0, ""};
    const int rc = env.close(table);
    // A close that fails without calling the hook still counts, with its return code and an empty
    // reason.
    if (current.code == 0 && rc != kEngineOk) current.code = rc;
    if (current.code != 0) unclosed.push_back(std::move(current));
  }
  env.setErrorCode(0);
  // The temporary hook refers to the local `current`, so it must be replaced before this function
  // returns.
  setErrorHook(std::move(previous));
  return unclosed;
}

std::string unclosedTablesReport(std::string_view program,
                                 const std::vector<UnclosedTable>& tables) {
  if (tables.empty()) return "";
  std::string text;
  for (const UnclosedTable& t : tables) {
    text += std::string(program) + ": " + t.path + " was not closed cleanly (error " +
            std::to_string(t.code) + (t.reason.empty() ? "" : ": " + t.reason) + ")\n";
  }
  text += std::string(program) + ": " +
          (tables.size() == 1 ? "it is repaired the next time it is opened\n"
                              : "they are repaired the next time they are opened\n");
  return text;
}

}  // namespace quillon
