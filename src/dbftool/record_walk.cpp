/*
 * Opens a table in a chosen order, walks its records and parses expressions against it.
 * openInOrder() settles the order first, and walkRecords() then follows it through top() and
 * skip().
 */
#include "dbftool/record_walk.h"

#include <ostream>

#include "dbftool/cp437_text.h"
#include "dbftool/table_session.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

int openInOrder(TableSession& session, const ParsedArgs& args, ToolIo& io) {
  if (int rc = session.open(args.positional[0], TableSession::Access::kRead)) return rc;
  Table& table = session.table();
  // Without --tag the walk goes by record number, whatever open() left selected.
  table.select(nullptr);
  const std::string* name = args.value("tag");
  if (name == nullptr) return kExitOk;
  Tag* tag = table.tag(*name);
  if (tag == nullptr) {
    io.err << "dbftool: " << table.path() << " has no tag " << *name << "\n";
    return kExitFailure;
  }
  table.select(tag);
  return kExitOk;
}

int walkRecords(Table& table, const std::function<int()>& visit) {
  int rc = table.top();
  while (rc == kEngineOk) {
    if (int stop = visit()) return stop;
    rc = table.skip(1);
  }
  // Running off the end is the normal finish, so kEof becomes kEngineOk; other codes are answered
  // unchanged.
  return rc == kEof ? kEngineOk : rc;
}

std::unique_ptr<TableExpression> parseExpressionArgument(Table& table, std::string_view text,
                                                         ToolIo& io) {
  std::string bytes, why;
  if (!utf8ToCp437(text, &bytes, &why)) {
    io.err << "dbftool: expression " << text << ": " << why << "\n";
    return nullptr;
  }
  return table.parse(bytes);
}

}  // namespace quillon
