#pragma once
// What export and eval share: the order to walk in (a tag named by --tag,
// or record-number order), the walk itself, and expressions given on the
// command line (UTF-8, turned into the table's code page 437).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dbftool/command_line.h"
#include "dbftool/tool_io.h"
#include "xbase/table_expression.h"

namespace quillon {

class Table;

class TableSession;

// Opens the table of the first argument for reading and selects the tag of
// --tag, or none. kExitOk, or kExitFailure with the reason written.
int openInOrder(TableSession& session, const ParsedArgs& args, ToolIo& io);

// Calls visit() on every record in the selected order, deleted ones
// included; visit answers 0 to go on, anything else stops the walk and is
// answered. Engine errors are answered as they come.
int walkRecords(Table& table, const std::function<int()>& visit);

// Parses `text` against the table; null with the reason written (by the
// engine's error report, or here for text code page 437 cannot hold).
std::unique_ptr<TableExpression> parseExpressionArgument(Table& table, std::string_view text,
                                                         ToolIo& io);

}  // namespace quillon
