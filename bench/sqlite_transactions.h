#pragma once
// The SQLite side of the engine comparison: the benchmark transactions
// (transaction_table.h) in one SQLite table of the same 15 columns, with
// one unique index (KEYTHIS) and six plain ones in place of the seven tags,
// doing the same work as the engine does on CHCKBK.DBF. The database runs
// as an application would set it up: WAL journal, synchronous=NORMAL,
// everything else SQLite's default. Values are stored as SQLite users store
// them: text without its padding, AMOUNT as a real, logicals as 0 or 1.
//
// Results are SQLite codes (0 is SQLITE_OK); what failed is in error().

#include <cstdint>
#include <string>
#include <vector>

#include "transaction_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quillon {

class SqliteTransactions {
 public:
  SqliteTransactions() = default;
  ~SqliteTransactions();
  SqliteTransactions(const SqliteTransactions&) = delete;
  SqliteTransactions& operator=(const SqliteTransactions&) = delete;

  // Opens (creating when missing) the database at `path`.
  int open(const std::string& path);
  // Closes it; the WAL is checkpointed into the database file.
  int close();

  // The table and its seven indexes.
  int createSchema();
  // Every record inserted, in one transaction or with one commit each.
  int insertAll(const std::vector<TransactionRecord>& records, bool oneTransaction);
  int reindex();
  // Every row in TRANS_DATE order (through its index), the account query
  // evaluated on each; every column of the rows it selects is read.
  int walkByDate(const std::string& account, int64_t* rows, int64_t* matched);
  // One lookup per KEYTHIS key, its row read; *found counts the hits.
  int seekKeys(const std::vector<std::string>& keys, int64_t* found);
  // Deletes the rows with these row ids (record numbers) in one transaction.
  int deleteRows(const std::vector<int32_t>& rowids);
  int vacuum();

  const std::string& error() const { return error_; }

 private:
  int exec(const char* sql);
  int prepare(const char* sql, sqlite3_stmt** statement);
  int fail(int rc, const char* what);

  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace quillon
