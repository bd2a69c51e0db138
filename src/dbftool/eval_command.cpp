// dbftool eval: an expression's value on every record.
#include <ostream>

#include "dbftool/commands.h"
#include "dbftool/record_walk.h"
#include "dbftool/table_session.h"
#include "dbftool/value_text.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

int runEval(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = openInOrder(session, args, io)) return rc;
  Table& table = session.table();
  std::unique_ptr<TableExpression> expression =
      parseExpressionArgument(table, args.positional[1], io);
  if (expression == nullptr) return kExitFailure;
  std::string buffer;
  int rc = walkRecords(table, [&]() -> int {
    Value v;
    // Evaluated before anything is appended, so a record that fails leaves no half line in the
    // buffer.
    if (int e = expression->evaluate(&v)) return e;
    buffer += std::to_string(table.recordNumber());
    buffer += '\t';
    buffer += valueText(v);
    buffer += '\n';
    // Rows are gathered to about 64 KiB, so the stream sees few large writes and its state is
    // tested once per batch, not per record.
    if (buffer.size() >= 65536) {
      io.out << buffer;
      buffer.clear();
      // Output that cannot be written ends the walk (dbftool.cpp says why).
      if (!io.out) return kErrWrite;
    }
    return kEngineOk;
  });
  // Runs after a failed walk too, so the rows before the failing record still come out.
  io.out << buffer;
  if (rc != kEngineOk) {
    // A failed write concerns the output, not the record, so no record number is given.
    if (rc != kErrWrite) io.err << "dbftool eval: stopped at record " << table.recordNumber() << "\n";
    return kExitFailure;
  }
  return session.close();
}

}  // namespace quillon
