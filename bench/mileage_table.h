#pragma once
// The benchmark data of the mileage log: trips of the log's table layout
// (DATE, DESC, ODBEG, ODEND, CHRGCD, VEHID; tags MILE3A on ODBEG and MILE3B
// unique on VEHID+STR(ODBEG,6,0)) by 20 vehicles on 120 charge codes over
// ten years, each vehicle's odometer running on from trip to trip; the
// same on every run (a fixed seed, BenchRandom).

#include <cstdint>
#include <string>
#include <vector>

#include "transaction_table.h"

namespace quillon {

class CODE4;
class Table;

inline constexpr int kBenchVehicles = 20;
inline constexpr int kBenchChargeCodes = 120;

// Every field's text as the table stores it, in field order.
using TripRecord = TransactionRecord;

std::vector<TripRecord> makeTrips(int count, uint64_t seed = kBenchSeed);
// The vehicles and the charge codes the trips use, one a line, CR LF.
std::string vehicleListText();
std::string chargeCodeListText();

// Creates the empty table with both tags at `path`; null on failure.
Table* createMileageTable(CODE4& env, const std::string& path);
// Appends the trips with both tags maintained; engine code.
inline int appendTrips(Table& table, const std::vector<TripRecord>& trips) {
  return appendTransactions(table, trips);
}

}  // namespace quillon
