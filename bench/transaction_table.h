#pragma once
// The benchmark data: transactions of the account manager's table layout
// (15 fields, the seven tags CHCKB1 KEYTHIS unique, CHCKB2 DATECRT, CHCKB3
// DATEUPDT, CHCKB4 ACCOUNT_ID, CHCKB6 TRANS_DATE, CHCKB8 DOCUMNT_ID,
// CHCKB11 USER_CODE) with varied, realistic values over ten accounts, the
// same on every run: a fixed seed and a generator of our own (the standard
// distributions differ between libraries).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quillon {

class CODE4;
class Table;

inline constexpr int kBenchRecords = 100000;
inline constexpr uint64_t kBenchSeed = 0x5EED2024;

// splitmix64.
class BenchRandom {
 public:
  explicit BenchRandom(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // Uniform in [0, n).
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }

 private:
  uint64_t state_;
};

// One of `list`, drawn by `r`.
template <size_t N>
const char* pick(BenchRandom& r, const char* const (&list)[N]) {
  return list[r.below(N)];
}

// `text` cut or blank-padded to `width`, as a character field holds it.
std::string padded(const std::string& text, size_t width);

// One record: every field's text as the table stores it, in field order.
using TransactionRecord = std::vector<std::string>;

std::vector<TransactionRecord> makeTransactions(int count, uint64_t seed = kBenchSeed);
// The same records one at a time, none kept: visit answers 0 to go on;
// anything else stops and is answered.
int forEachTransaction(int count, uint64_t seed,
                       const std::function<int(TransactionRecord&&)>& visit);

// Creates the empty table with its seven tags at `path`; null on failure.
Table* createTransactionTable(CODE4& env, const std::string& path);
// Appends one record (or, below, all of them and flushes) with every tag
// maintained; engine code.
int appendTransaction(Table& table, const TransactionRecord& record);
int appendTransactions(Table& table, const std::vector<TransactionRecord>& records);

}  // namespace quillon
