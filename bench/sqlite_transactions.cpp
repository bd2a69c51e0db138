/*
 * Runs the benchmark's inserts, index walk, key lookups, deletes and maintenance on a SQLite
 * database through one connection. open comes first, then createSchema; the other operations need
 * the table it makes. kColumns drives both the binding of record texts and the reading of columns,
 * and Statement finalizes a prepared statement as its method returns, so none is left to block
 * close. A failure leaves its text in error_ and its code goes back to the caller.
 */
#include "sqlite_transactions.h"

#include <sqlite3.h>

#include <cstdlib>

namespace quillon {
namespace {

// Field order of the engine's table; the kinds say how a value is stored.
enum Kind { kText, kReal, kLogical };
struct Column {
  const char* name;
  Kind kind;
};
// The order must match the record's fields, the columns in kSchema and the marks in the INSERT,
// since values are bound and read by position alone.
constexpr Column kColumns[] = {
    {"KEYTHIS", kText},   {"DATECRT", kText},    {"DATEUPDT", kText},   {"ACCOUNT_ID", kText},
    {"RECORD_BY", kText}, {"TRANS_DATE", kText}, {"TRANS_TYPE", kText}, {"DOCUMNT_ID", kText},
    {"DESCRIPTN", kText}, {"TAX_DEDUCT", kLogical}, {"USER_CODE", kText}, {"AMOUNT", kReal},
    {"VOIDED", kLogical}, {"AMENDED", kLogical}, {"AMEND_ID", kText}};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

const char* const kSchema[] = {
    "CREATE TABLE trans (KEYTHIS TEXT, DATECRT TEXT, DATEUPDT TEXT, ACCOUNT_ID TEXT,"
    " RECORD_BY TEXT, TRANS_DATE TEXT, TRANS_TYPE TEXT, DOCUMNT_ID TEXT, DESCRIPTN TEXT,"
    " TAX_DEDUCT INTEGER, USER_CODE TEXT, AMOUNT REAL, VOIDED INTEGER, AMENDED INTEGER,"
    " AMEND_ID TEXT)",
    "CREATE UNIQUE INDEX chckb1 ON trans (KEYTHIS)",
    "CREATE INDEX chckb2 ON trans (DATECRT)",
    "CREATE INDEX chckb3 ON trans (DATEUPDT)",
    "CREATE INDEX chckb4 ON trans (ACCOUNT_ID)",
    "CREATE INDEX chckb6 ON trans (TRANS_DATE)",
    "CREATE INDEX chckb8 ON trans (DOCUMNT_ID)",
    "CREATE INDEX chckb11 ON trans (USER_CODE)",
};

// The text without the blanks that pad it to its field's width.
std::string_view trimmed(const std::string& text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return {text.data(), n};
}

// Finishes a statement whatever happened to it.
struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

SqliteTransactions::~SqliteTransactions() { close(); }

int SqliteTransactions::fail(int rc, const char* what) {
  // A connection gives the more exact message; without one only the code's general text is left.
  error_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  return rc;
}

int SqliteTransactions::exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    error_ = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
  }
  sqlite3_free(message);
  return rc;
}

int SqliteTransactions::prepare(const char* sql, sqlite3_stmt** statement) {
  int rc = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
  return rc == SQLITE_OK ? rc : fail(rc, sql);
}

int SqliteTransactions::open(const std::string& path) {
  int rc = sqlite3_open(path.c_str(), &db_);
  if (rc != SQLITE_OK) return fail(rc, "open");
  if ((rc = exec("PRAGMA journal_mode=WAL"))) return rc;
  return exec("PRAGMA synchronous=NORMAL");
}

int SqliteTransactions::close() {
  if (db_ == nullptr) return SQLITE_OK;
  int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) return fail(rc, "close");
  // Cleared only on success: after a failed close the handle is still valid, and the destructor
  // tries again.
  db_ = nullptr;
  return rc;
}

int SqliteTransactions::createSchema() {
  // The indexes exist before the first insert, so insertAll maintains all seven on every row. A
  // second run on the same database fails at CREATE TABLE.
  for (const char* sql : kSchema) {
    if (int rc = exec(sql)) return rc;
  }
  return SQLITE_OK;
}

int SqliteTransactions::insertAll(const std::vector<TransactionRecord>& records,
                                  bool oneTransaction) {
  Statement insert;
  if (int rc = prepare("INSERT INTO trans VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", &insert.s)) {
    return rc;
  }
  if (oneTransaction) {
    if (int rc = exec("BEGIN")) return rc;
  }
  for (const TransactionRecord& record : records) {
    for (int c = 0; c < kColumnCount; ++c) {
      const std::string& value = record[c];
      switch (kColumns[c].kind) {
        case kText: {
          std::string_view t = trimmed(value);
          // SQLITE_STATIC makes no copy: t points into record, which outlives the step below.
          // Parameters count from 1 and columns from 0, hence c + 1.
          sqlite3_bind_text(insert.s, c + 1, t.data(), static_cast<int>(t.size()),
                            SQLITE_STATIC);
          break;
        }
        case kReal: sqlite3_bind_double(insert.s, c + 1, std::atof(value.c_str())); break;
        case kLogical: sqlite3_bind_int(insert.s, c + 1, value == "T"); break;
      }
    }
    int rc = sqlite3_step(insert.s);
    if (rc != SQLITE_DONE) return fail(rc, "insert");
    // A stepped statement refuses new values until it is reset; the next round then replaces all
    // 15.
    sqlite3_reset(insert.s);
  }
  return oneTransaction ? exec("COMMIT") : SQLITE_OK;
}

int SqliteTransactions::reindex() { return exec("REINDEX trans"); }

int SqliteTransactions::walkByDate(const std::string& account, int64_t* rows, int64_t* matched) {
  *rows = 0;
  *matched = 0;
  // The walk counts the rows the date index visits; the query picks some.
  Statement walk;
  // INDEXED BY makes the prepare fail if the date index cannot be used, instead of falling back to
  // a scan and sort. The comparison is a result column, not a WHERE clause, so unmatched rows come
  // back too and are counted; it follows the 15 table columns, at index 15.
  if (int rc = prepare("SELECT *, ACCOUNT_ID = ?1 FROM trans INDEXED BY chckb6"
                       " ORDER BY TRANS_DATE",
                       &walk.s)) {
    return rc;
  }
  // insertAll strips the padding, so account must come without it: BANK matches, BANK followed by
  // blanks does not.
  sqlite3_bind_text(walk.s, 1, account.data(), static_cast<int>(account.size()), SQLITE_STATIC);
  int64_t touched = 0;
  int rc;
  while ((rc = sqlite3_step(walk.s)) == SQLITE_ROW) {
    ++*rows;
    if (sqlite3_column_int(walk.s, kColumnCount) == 0) continue;
    ++*matched;
    for (int c = 0; c < kColumnCount; ++c) {
      switch (kColumns[c].kind) {
        case kText: touched += sqlite3_column_bytes(walk.s, c); break;
        case kReal: touched += sqlite3_column_double(walk.s, c) > 0; break;
        case kLogical: touched += sqlite3_column_int(walk.s, c); break;
      }
    }
  }
  if (rc != SQLITE_DONE) return fail(rc, "walk");
  return touched >= 0 ? SQLITE_OK : SQLITE_ERROR;
}

int SqliteTransactions::seekKeys(const std::vector<std::string>& keys, int64_t* found) {
  *found = 0;
  Statement seek;
  if (int rc = prepare("SELECT * FROM trans WHERE KEYTHIS = ?1", &seek.s)) return rc;
  for (const std::string& key : keys) {
    std::string_view k = trimmed(key);
    sqlite3_bind_text(seek.s, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    // KEYTHIS is unique, so one step settles a key: a row or, for an absent key, SQLITE_DONE,
    // which is no error.
    int rc = sqlite3_step(seek.s);
    if (rc == SQLITE_ROW) {
      *found += sqlite3_column_bytes(seek.s, 0) > 0;
    } else if (rc != SQLITE_DONE) {
      return fail(rc, "seek");
    }
    sqlite3_reset(seek.s);
  }
  return SQLITE_OK;
}

int SqliteTransactions::deleteRows(const std::vector<int32_t>& rowids) {
  Statement remove;
  if (int rc = prepare("DELETE FROM trans WHERE rowid = ?1", &remove.s)) return rc;
  if (int rc = exec("BEGIN")) return rc;
  for (int32_t rowid : rowids) {
    sqlite3_bind_int(remove.s, 1, rowid);
    int rc = sqlite3_step(remove.s);
    // A row id that is not in the table also ends in SQLITE_DONE and is passed over silently.
    if (rc != SQLITE_DONE) return fail(rc, "delete");
    sqlite3_reset(remove.s);
  }
  return exec("COMMIT");
}

// VACUUM may renumber the row ids of a table without an INTEGER PRIMARY KEY, such as trans, so ids
// gathered before it may name other rows in deleteRows afterwards. It also fails inside an open
// transaction.
int SqliteTransactions::vacuum() { return exec("VACUUM"); }

}  // namespace quillon
