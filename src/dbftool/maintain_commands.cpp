// dbftool reindex and pack: the repairs a table's keeper runs.
#include <ostream>

#include "dbftool/commands.h"
#include "dbftool/table_session.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

int tagCount(Table& table) {
  int n = 0;
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) ++n;
  return n;
}

}  // namespace

int runReindex(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kWrite)) return rc;
  Table& table = session.table();
  int rc = table.reindex();
  if (rc < 0) return kExitFailure;
  io.out << "rebuilt " << tagCount(table) << " tags of " << table.path() << " from "
         << table.recordCount() << " records\n";
  if (rc == kUniqueSkipped) {
    io.out << "note: a unique tag left out the keys that more than one record has\n";
  }
  return session.close();
}

int runPack(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kWrite)) return rc;
  Table& table = session.table();
  const int32_t before = table.recordCount();
  if (table.pack() != kEngineOk) return kExitFailure;
  io.out << "removed " << before - table.recordCount() << " deleted records from "
         << table.path() << "; " << table.recordCount() << " remain, " << tagCount(table)
         << " tags rebuilt\n";
  return session.close();
}

}  // namespace quillon
