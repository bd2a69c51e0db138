#pragma once
// The benchmark data of the card manager: cards of the card table's layout
// (Card2: KEYTHIS, DATECRT, DATEUPDT, COMPANY ... NOTES, CRDFILE; the tags
// CARD21 KEYTHIS unique, CARD22, CARD23, CARD24 COMPANY, CARD211 ZIPCODE)
// in kBenchCardFiles card files, the same on every run (BenchRandom). The
// last file, kSheetFile, holds exactly 24 cards: one sheet of 3 x 8
// labels; the others share the rest evenly.

#include <cstdint>
#include <string>
#include <vector>

#include "transaction_table.h"

namespace quillon {

class CODE4;
class Table;

inline constexpr int kBenchCardFiles = 50;
inline constexpr const char* kSheetFile = "SHEET";
inline constexpr int kSheetCards = 24;

// Every field's text as the table stores it, in field order.
using CardRecord = TransactionRecord;

std::vector<CardRecord> makeCards(int count, uint64_t seed = kBenchSeed);
// The name of card file i (from 0): FILE01 ... FILE49, then kSheetFile.
std::string cardFileName(int i);

// Creates the empty table with Card2's tags for alias CARD2 at `path`;
// null on failure.
Table* createCardTable(CODE4& env, const std::string& path);
inline int appendCards(Table& table, const std::vector<CardRecord>& cards) {
  return appendTransactions(table, cards);
}

}  // namespace quillon
