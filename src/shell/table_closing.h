#pragma once
// The end of the program's tables: writing them all before Exit, closing
// them when the program ends, and the report of those that could not be
// closed cleanly, for the terminal once it has been given back.
//
// A table whose close failed keeps its unclean mark (and its journal), so
// the next open repairs it as it does after a crash.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class CODE4;

struct UnclosedTable {
  std::string path;    // the table file
  int code = 0;        // the engine's error code (never 0)
  std::string reason;  // the descriptions of its first error
};

// Writes what is pending in every open table (Table::flush). Errors go
// through the error hook as usual. Answers the aliases of the tables that
// could not be written in full, in the environment's order.
std::vector<std::string> flushTables(CODE4& env);

// Closes every table of env. Nothing is shown: while it runs, the errors
// the engine reports are collected instead of reaching the error hook (which
// is put back afterwards). Answers the tables whose close failed.
std::vector<UnclosedTable> closeTables(CODE4& env);

// What to print once the terminal is restored: a line per table,
// "<program>: <path> was not closed cleanly (error <code>: <reason>)",
// and one that says it is repaired at the next open. Empty for no tables.
std::string unclosedTablesReport(std::string_view program,
                                 const std::vector<UnclosedTable>& tables);

}  // namespace quillon
