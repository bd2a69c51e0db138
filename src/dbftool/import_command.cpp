// dbftool import: CSV rows from standard input appended to a table.
//
// All or nothing: every row is read and checked first (field count, every
// value against its field, and the keys of unique tags against the tag and
// the other rows); only when all of them pass are they appended, with every
// tag kept up to date. A refused import writes nothing and lists the bad
// rows by line number. Only a failure of the engine while appending (a full
// disk) can leave part of the rows appended; the report then says how many.
// Many rows (half as many as the table holds, or more) go in with the tags
// closed, which are then rebuilt once: that is cheaper than a key at a time.
//
// Memory does not grow with the input: the check reads the input as it
// comes, keeping a copy in a temporary file (standard input may be a pipe),
// and the rows are appended from that copy. Keys of unique tags are
// compared in bounded runs (duplicate_keys.h).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dbftool/commands.h"
#include "dbftool/count_text.h"
#include "dbftool/csv.h"
#include "dbftool/duplicate_keys.h"
#include "dbftool/field_text.h"
#include "dbftool/input_problems.h"
#include "dbftool/input_spool.h"
#include "dbftool/table_session.h"
#include "dbftool/vcard_commands.h"
#include "xbase/engine_result.h"
#include "xbase/index.h"
#include "xbase/name_compare.h"
#include "xbase/ntx_cursor.h"
#include "xbase/table.h"

namespace quillon {
namespace {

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

// Reads one row's values into *row; false with its problems added.
bool readRow(const Columns& columns, const std::vector<std::string>& values, long line,
             Row* row, InputProblems* problems) {
  const std::string at = "line " + std::to_string(line) + ": ";
  if (values.size() != columns.count()) {
    problems->add(line, at + counted(values.size(), "field") +
                            ", the header has " +
                            std::to_string(columns.count()));
    return false;
  }
  row->line = line;
  row->deleted = false;
  row->values.resize(values.size());
  bool ok = true;
  for (size_t i = 0; i < values.size(); ++i) {
    std::string why;
    if (columns.fields[i] == nullptr) {
      std::string v = trimmed(values[i]);
      if (v == "T" || v == "t") {
        row->deleted = true;
      } else if (!v.empty() && v != "F" && v != "f") {
        problems->add(line, at + std::string(kDeletedColumn) + ": not T or F");
        ok = false;
      }
    } else if (!importFieldText(*columns.fields[i], values[i], &row->values[i], &why)) {
      problems->add(line, at + columns.fields[i]->name() + ": " + why);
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
// or that an earlier row of the input has: such rows are refused. The keys
// are made in the record buffer of an append that is never written.
class UniqueKeyCheck {
 public:
  UniqueKeyCheck(Table& table, const std::string& directory) : table_(table) {
    for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
      if (t->unique()) tags_.push_back(t);
    }
    // The unique tags share one budget.
    const size_t budget = kKeyBudget / std::max<size_t>(tags_.size(), 1);
    for (size_t k = 0; k < tags_.size(); ++k) {
      seen_.push_back(std::make_unique<DuplicateKeys>(static_cast<size_t>(tags_[k]->keyLength()),
                                                      directory + "/keys" + std::to_string(k + 1),
                                                      budget));
    }
  }

  // Engine codes; keysLost() tells a failure to keep the keys apart from
  // the engine's own (which it reports).
  int add(const Columns& columns, const Row& row, InputProblems* problems) {
    if (tags_.empty()) return kEngineOk;
    if (static_cast<uint64_t>(row.line) > DuplicateKeys::kLastLine) {
      problems->add(row.line, "line " + std::to_string(row.line) +
                                  ": past the last line whose keys can be compared");
      return kEngineOk;
    }
    if (int rc = table_.appendStart()) return rc;
    fillBuffer(columns, row);
    for (size_t k = 0; k < tags_.size(); ++k) {
      std::string key;
      bool included = false;
      if (int rc = tags_[k]->keyOf(&key, &included); rc < 0) return rc;
      if (!included) continue;
      NtxCursor cursor(tags_[k]->file());
      int found = cursor.seek(key);
      if (found < 0) return found;
      if (found == kEngineOk && cursor.key() == key) {
        problems->add(row.line, "line " + std::to_string(row.line) + ": the key of unique tag " +
                                    tags_[k]->name() + " is already in the table");
      } else if (int rc = seen_[k]->add(key, static_cast<uint64_t>(row.line))) {
        keysLost_ = true;
        return rc;
      }
    }
    return kEngineOk;
  }

  int finish(InputProblems* problems) {
    // At the end of the file an unfinished append is dropped without a read.
    table_.go(table_.recordCount() + 1);
    for (size_t k = 0; k < tags_.size(); ++k) {
      int rc = seen_[k]->finish([&](uint64_t line) {
        problems->add(static_cast<long>(line), "line " + std::to_string(line) +
                                                   ": the key of unique tag " + tags_[k]->name() +
                                                   " repeats an earlier row");
      });
      if (rc != kEngineOk) {
        keysLost_ = true;
        return rc;
      }
      seen_[k].reset();
    }
    return kEngineOk;
  }

  bool keysLost() const { return keysLost_; }

 private:
  // Keys of the unique tags held in memory before they are sorted in runs.
  static constexpr size_t kKeyBudget = 8u << 20;

  Table& table_;
  std::vector<Tag*> tags_;
  std::vector<std::unique_ptr<DuplicateKeys>> seen_;
  bool keysLost_ = false;
};

// Reads the header row; kExitOk, or the status with the reason written.
int readColumns(Table& table, CsvReader& reader, Columns* columns, ToolIo& io) {
  std::vector<std::string> values;
  int got = reader.next(&values);
  if (got <= 0) {
    io.err << "dbftool import: " << (got == 0 ? "no header row naming the fields" : reader.error())
           << "; nothing was written\n";
    return kExitProblems;
  }
  if (std::string why = readHeader(table, values, columns); !why.empty()) {
    io.err << "dbftool import: " << why << "; nothing was written\n";
    return kExitProblems;
  }
  return kExitOk;
}

// The first reading: every row checked, the input copied to the spool.
int checkInput(Table& table, const std::string& directory, InputSpool& spool, ToolIo& io,
               size_t* rows) {
  std::istream tee(spool.tee(io.in));
  CsvReader reader(tee);
  Columns columns;
  if (int rc = readColumns(table, reader, &columns, io)) return rc;
  InputProblems problems;
  UniqueKeyCheck unique(table, directory);
  std::vector<std::string> values;
  Row row;
  int got = 0;
  auto failed = [&](int) {
    if (unique.keysLost()) {
      io.err << "dbftool import: cannot keep the keys of unique tags to compare in " << directory
             << "; nothing was written\n";
    }
    return kExitFailure;
  };
  while ((got = reader.next(&values)) > 0) {
    if (!readRow(columns, values, reader.line(), &row, &problems)) continue;
    ++*rows;
    if (int rc = unique.add(columns, row, &problems)) return failed(rc);
  }
  if (got < 0) {
    problems.add(reader.line(), reader.error() + " (the rest of the input was not read)");
  } else if (int err = spool.finish()) {
    io.err << "dbftool import: cannot keep a copy of the input in " << directory << ": "
           << std::strerror(err) << "; nothing was written\n";
    return kExitFailure;
  }
  if (int rc = unique.finish(&problems)) return failed(rc);
  if (problems.count() > 0) {
    problems.list(io);
    io.err << "dbftool import: input refused; nothing was written\n";
    return kExitProblems;
  }
  return kExitOk;
}

// Whether the rows go in faster with the tags closed and rebuilt after:
// a rebuild costs about a third of what putting each key in costs, per
// record of the whole table.
bool appendInBulk(Table& table, const std::string& group, size_t rows) {
  return !group.empty() && table.nextTag(nullptr) != nullptr &&
         rows >= static_cast<size_t>(table.recordCount()) / 2;
}

// The second reading, of the copy: every row appended.
int appendInput(Table& table, const std::string& group, const InputSpool& spool, size_t rows,
                ToolIo& io) {
  std::ifstream in(spool.path(), std::ios::binary);
  CsvReader reader(in);
  Columns columns;
  if (int rc = readColumns(table, reader, &columns, io)) return rc;
  // A table that gains many rows has its tags rebuilt once they are in;
  // till then it carries the unclean mark, so that an end part way has
  // them rebuilt by the next open.
  const bool bulk = appendInBulk(table, group, rows);
  if (bulk && table.closeIndexes() != kEngineOk) return kExitFailure;
  auto reopen = [&]() { return !bulk || table.openIndex(group) != nullptr; };
  // Checked above; a unique key that still collides stops the import
  // rather than leaving a row out of its tag.
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
    if (t->unique()) t->setUniqueMode(kUniqueRefused);
  }
  InputProblems problems;
  std::vector<std::string> values;
  Row row;
  size_t appended = 0;
  int got = 0;
  while ((got = reader.next(&values)) > 0) {
    int rc = readRow(columns, values, reader.line(), &row, &problems) ? kEngineOk : kErrRead;
    if (rc == kEngineOk) rc = table.appendStart();
    if (rc == kEngineOk) {
      fillBuffer(columns, row);
      if (row.deleted) table.deleteRecord();
      rc = table.append();
    }
    if (rc != kEngineOk) {
      io.err << "dbftool import: line " << reader.line() << ": the row could not be appended"
             << (rc == kUniqueRefused ? " (a unique key exists)" : "") << "; "
             << counted(appended, "row") << " before it " << wasOrWere(appended) << " appended\n";
      if (!reopen()) io.err << "dbftool import: the tags are rebuilt when the table is next opened\n";
      return kExitFailure;
    }
    ++appended;
  }
  if (got < 0 || appended != rows) {
    io.err << "dbftool import: the copy of the input could not be read again; "
           << counted(appended, "row") << " " << wasOrWere(appended) << " appended\n";
    if (!reopen()) io.err << "dbftool import: the tags are rebuilt when the table is next opened\n";
    return kExitFailure;
  }
  if (!reopen()) {
    io.err << "dbftool import: " << counted(appended, "row") << " " << wasOrWere(appended)
           << " appended; the tags are rebuilt when the table is next opened\n";
    return kExitFailure;
  }
  if (table.flush() != kEngineOk) return kExitFailure;
  io.out << "appended " << counted(appended, "row") << " to " << table.path() << "\n";
  return kExitOk;
}

}  // namespace

int runImport(const ParsedArgs& args, ToolIo& io) {
  if (args.has("vcard")) return importVcards(args, io);
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kWrite)) return rc;
  Table& table = session.table();
  ImportWorkspace workspace;
  if (int rc = workspace.open(io)) return rc;
  size_t rows = 0;
  if (int rc = checkInput(table, workspace.directory(), workspace.spool(), io, &rows)) return rc;
  if (int rc = appendInput(table, session.files().group, workspace.spool(), rows, io)) return rc;
  return session.close();
}

}  // namespace quillon
