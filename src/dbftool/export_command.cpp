// dbftool export: the records of a table as CSV, in the order of a tag.
#include <ostream>

#include "dbftool/commands.h"
#include "dbftool/csv.h"
#include "dbftool/field_text.h"
#include "dbftool/record_walk.h"
#include "dbftool/table_session.h"
#include "dbftool/vcard_commands.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

int runExport(const ParsedArgs& args, ToolIo& io) {
  if (args.has("vcard") && args.has("deleted")) {
    io.err << "dbftool export: --deleted and --vcard do not go together (a vCard cannot say "
              "a card is deleted)\n";
    return kExitFailure;
  }
  TableSession session(io);
  if (int rc = openInOrder(session, args, io)) return rc;
  Table& table = session.table();
  std::unique_ptr<TableExpression> query;
  if (const std::string* text = args.value("query")) {
    query = parseExpressionArgument(table, *text, io);
    if (query == nullptr) return kExitFailure;
    // Checked before any output is produced, so a query of the wrong type leaves no header behind.
    if (!query->expression().isLogical()) {
      io.err << "dbftool export: --query " << *text << " is not a logical expression\n";
      return kExitFailure;
    }
  }
  // Branches off before the CSV header is built; the query pointer is null when no --query was
  // given.
  if (args.has("vcard")) return exportVcards(session, query.get(), io);
  const bool withDeleted = args.has("deleted");
  std::string buffer;
  auto drain = [&] {
    io.out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
  };
  std::vector<std::string> header;
  if (withDeleted) header.emplace_back(kDeletedColumn);
  for (int i = 1; i <= table.fieldCount(); ++i) header.push_back(table.field(i)->name());
  // The header goes into the buffer ahead of the walk, so a table without records still yields its
  // column names.
  buffer = csvRecord(header);
  std::string value;
  int rc = walkRecords(table, [&]() -> int {
    bool deleted = table.deleted();
    // Comes before the query, which is therefore not evaluated on deleted records that would be
    // left out anyway.
    if (deleted && !withDeleted) return kEngineOk;
    if (query) {
      bool keep = false;
      if (int e = query->evaluateLogical(&keep)) return e;
      if (!keep) return kEngineOk;
    }
    bool first = true;
    if (withDeleted) {
      appendCsvField(deleted ? "T" : "F", true, &buffer);
      first = false;
    }
    for (int i = 1; i <= table.fieldCount(); ++i) {
      if (int e = exportFieldText(*table.field(i), &value)) return e;
      appendCsvField(value, first, &buffer);
      first = false;
    }
    // A lone empty field would leave a blank line, which CSV readers may skip; the quotes keep it
    // a record. With --deleted the T or F column already makes the line non-empty.
    if (table.fieldCount() == 1 && !withDeleted && value.empty()) buffer += "\"\"";
    buffer += "\r\n";
    if (buffer.size() >= 65536) {
      drain();
      // Output that cannot be written ends the walk (dbftool.cpp says why).
      if (!io.out) return kErrWrite;
    }
    return kEngineOk;
  });
  // Hands over the last partial batch, and after a stopped walk the records gathered so far.
  drain();
  if (rc != kEngineOk) {
    // The record number helps only when reading or evaluating failed, so a write failure is left
    // out.
    if (rc != kErrWrite) io.err << "dbftool export: stopped at record " << table.recordNumber() << "\n";
    return kExitFailure;
  }
  return session.close();
}

}  // namespace quillon
