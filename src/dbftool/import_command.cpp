// dbftool import: CSV rows from standard input appended to a table.
//
// All or nothing: every row is read and checked first (field count, every
// value against its field, and the keys of unique tags against the tag and
// the other rows); only when all of them pass are they appended, with every
// tag kept up to date. A refused import writes nothing and lists the bad
// rows by line number. Only a failure of the engine while appending (a full
// disk) can leave part of the rows appended; the report then says how many.
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "dbftool/commands.h"
#include "dbftool/csv.h"
#include "dbftool/field_text.h"
#include "dbftool/table_session.h"
#include "xbase/engine_result.h"
#include "xbase/index.h"
#include "xbase/name_compare.h"
#include "xbase/ntx_cursor.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// Bad rows listed before the rest are only counted.
constexpr size_t kListedProblems = 20;

struct Row {
  long line = 0;
  bool deleted = false;
  std::vector<std::string> values;  // stored bytes, one per column
};

struct Columns {
  std::vector<Field*> fields;  // null for the deletion column
  size_t count() const { return fields.size(); }
};

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Maps the header row to fields; "" or the reason it is refused.
std::string readHeader(Table& table, const std::vector<std::string>& names, Columns* out) {
  for (const std::string& raw : names) {
    std::string name = trimmed(raw);
    Field* f = nullptr;
    if (!namesEqual(name, kDeletedColumn)) {
      f = table.field(name);
      if (f == nullptr) return "line 1: the table has no field \"" + name + "\"";
    }
    for (Field* seen : out->fields) {
      if (seen == f) return "line 1: column \"" + name + "\" appears twice";
    }
    out->fields.push_back(f);
  }
  return "";
}

bool readRow(const Columns& columns, const std::vector<std::string>& values, long line,
             Row* row, std::vector<std::string>* problems) {
  const std::string at = "line " + std::to_string(line) + ": ";
  if (values.size() != columns.count()) {
    problems->push_back(at + std::to_string(values.size()) + " fields, the header has " +
                        std::to_string(columns.count()));
    return false;
  }
  row->line = line;
  row->values.resize(values.size());
  bool ok = true;
  for (size_t i = 0; i < values.size(); ++i) {
    std::string why;
    if (columns.fields[i] == nullptr) {
      std::string v = trimmed(values[i]);
      if (v == "T" || v == "t") {
        row->deleted = true;
      } else if (!v.empty() && v != "F" && v != "f") {
        problems->push_back(at + std::string(kDeletedColumn) + ": not T or F");
        ok = false;
      }
    } else if (!importFieldText(*columns.fields[i], values[i], &row->values[i], &why)) {
      problems->push_back(at + columns.fields[i]->name() + ": " + why);
      ok = false;
    }
  }
  return ok;
}

void fillBuffer(const Columns& columns, const Row& row) {
  for (size_t i = 0; i < columns.count(); ++i) {
    if (columns.fields[i] != nullptr) columns.fields[i]->assign(row.values[i]);
  }
}

// A unique tag would leave out (or refuse) a row whose key it holds already
// or that an earlier row of the input has: such rows are refused.
int checkUniqueKeys(Table& table, const Columns& columns, const std::vector<Row>& rows,
                    std::vector<std::string>* problems) {
  std::vector<Tag*> unique;
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
    if (t->unique()) unique.push_back(t);
  }
  if (unique.empty()) return kEngineOk;
  std::vector<std::unordered_set<std::string>> seen(unique.size());
  // At the end of the file an unfinished append is dropped without a read.
  table.go(table.recordCount() + 1);
  for (const Row& row : rows) {
    if (int rc = table.appendStart()) return rc;
    fillBuffer(columns, row);
    for (size_t k = 0; k < unique.size(); ++k) {
      std::string key;
      bool included = false;
      if (int rc = unique[k]->keyOf(&key, &included); rc < 0) return rc;
      if (!included) continue;
      NtxCursor cursor(unique[k]->file());
      int found = cursor.seek(key);
      if (found < 0) return found;
      bool held = found == kEngineOk && cursor.key() == key;
      if (held || !seen[k].insert(key).second) {
        problems->push_back("line " + std::to_string(row.line) + ": the key of unique tag " +
                            unique[k]->name() +
                            (held ? " is already in the table" : " repeats an earlier row"));
      }
    }
  }
  table.go(table.recordCount() + 1);
  return kEngineOk;
}

void listProblems(const std::vector<std::string>& problems, ToolIo& io) {
  for (size_t i = 0; i < problems.size() && i < kListedProblems; ++i) {
    io.err << "dbftool import: " << problems[i] << "\n";
  }
  if (problems.size() > kListedProblems) {
    io.err << "dbftool import: ... and " << problems.size() - kListedProblems
           << " more problems\n";
  }
}

}  // namespace

int runImport(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kWrite)) return rc;
  Table& table = session.table();
  CsvReader reader(io.in);
  std::vector<std::string> values;
  int got = reader.next(&values);
  if (got <= 0) {
    io.err << "dbftool import: " << (got == 0 ? "no header row naming the fields" : reader.error())
           << "; nothing was written\n";
    return kExitProblems;
  }
  Columns columns;
  if (std::string why = readHeader(table, values, &columns); !why.empty()) {
    io.err << "dbftool import: " << why << "; nothing was written\n";
    return kExitProblems;
  }
  std::vector<Row> rows;
  std::vector<std::string> problems;
  while ((got = reader.next(&values)) > 0) {
    Row row;
    if (readRow(columns, values, reader.line(), &row, &problems)) rows.push_back(std::move(row));
  }
  if (got < 0) problems.push_back(reader.error() + " (the rest of the input was not read)");
  if (checkUniqueKeys(table, columns, rows, &problems) != kEngineOk) return kExitFailure;
  if (!problems.empty()) {
    listProblems(problems, io);
    io.err << "dbftool import: input refused; nothing was written\n";
    return kExitProblems;
  }
  // Checked above; a unique key that still collides stops the import
  // rather than leaving a row out of its tag.
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
    if (t->unique()) t->setUniqueMode(kUniqueRefused);
  }
  size_t appended = 0;
  for (const Row& row : rows) {
    int rc = table.appendStart();
    if (rc == kEngineOk) {
      fillBuffer(columns, row);
      if (row.deleted) table.deleteRecord();
      rc = table.append();
    }
    if (rc != kEngineOk) {
      io.err << "dbftool import: line " << row.line << ": the row could not be appended"
             << (rc == kUniqueRefused ? " (a unique key exists)" : "") << "; " << appended
             << " rows before it were appended\n";
      return kExitFailure;
    }
    ++appended;
  }
  if (table.flush() != kEngineOk) return kExitFailure;
  io.out << "appended " << appended << " rows to " << table.path() << "\n";
  return session.close();
}

}  // namespace quillon
