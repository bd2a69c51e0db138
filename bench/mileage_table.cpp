/*
 * Generates repeatable vehicle trips, the name lists that match them, and the empty table they go
 * into. makeTrips draws everything from one BenchRandom and carries a vehicle's last reading on to
 * its next trip. Trips and list texts take their names from the same helpers, so every vehicle and
 * charge code used in a trip also stands in the lists.
 */
#include "mileage_table.h"

#include <cstdio>

#include "apps/miles/mile_rec.h"
#include "xbase/code4.h"
#include "xbase/date_util.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {

const char* const kPlaces[] = {"Job site",     "Client visit",  "Bank run",     "Delivery",
                               "Supply pickup", "Head office",   "Airport",      "Post office",
                               "Trade show",   "Hardware store", "Warehouse",   "Court house"};

// The kind cycles and the number rises every four: 0 is CAR1, 5 is VAN2, 19 is BUS5. The longest
// of the 20 names, TRUCK5, just fills the six characters of its field.
std::string vehicleName(int i) {
  static const char* const kKinds[] = {"CAR", "VAN", "TRUCK", "BUS"};
  return kKinds[i % 4] + std::to_string(i / 4 + 1);
}

std::string chargeCodeName(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "JOB-%03d", i + 1);
  return text;
}

std::string reading(int32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%6d", static_cast<int>(value));
  return text;
}

}  // namespace

std::vector<TripRecord> makeTrips(int count, uint64_t seed) {
  BenchRandom r(seed);
  std::vector<int32_t> odometer(kBenchVehicles);
  for (int32_t& o : odometer) o = static_cast<int32_t>(r.below(100000));
  std::vector<TripRecord> trips;
  trips.reserve(static_cast<size_t>(count));
  const int32_t first = julianFromYmd(2015, 1, 1);
  for (int i = 0; i < count; ++i) {
    // Spreads the trips evenly in date order: index 50,000 of 100,000 falls 1,825 days after the
    // first. The product is taken in 64 bits because larger counts would overflow 32.
    const int32_t day = first + static_cast<int32_t>(static_cast<int64_t>(i) * 3650 / count);
    char date[8];
    dtosFromJulian(day, date);
    const int vehicle = static_cast<int>(r.below(kBenchVehicles));
    const int32_t begin = odometer[static_cast<size_t>(vehicle)] + static_cast<int32_t>(r.below(10));
    const int32_t end = begin + 1 + static_cast<int32_t>(r.below(250));
    // The next trip starts at or beyond this end, and a trip is at least 1 long, so a vehicle
    // never repeats a start reading and the unique MILE3B key holds.
    odometer[static_cast<size_t>(vehicle)] = end;
    std::string place = pick(r, kPlaces);
    if (r.below(3) == 0) place += " " + std::to_string(r.below(100));
    trips.push_back({
        std::string(date, 8),
        padded(place, 40),
        reading(begin),
        reading(end),
        padded(chargeCodeName(static_cast<int>(r.below(kBenchChargeCodes))), 10),
        padded(vehicleName(vehicle), 6),
    });
  }
  return trips;
}

std::string vehicleListText() {
  std::string text;
  for (int i = 0; i < kBenchVehicles; ++i) text += vehicleName(i) + "\r\n";
  return text;
}

std::string chargeCodeListText() {
  std::string text;
  for (int i = 0; i < kBenchChargeCodes; ++i) text += chargeCodeName(i) + "\r\n";
  return text;
}

Table* createMileageTable(CODE4& env, const std::string& path) {
  // The mileage log's own table layout and tags, as EnsureTable makes them.
  Field4info fields(env);
  MileRec::DefineFields(fields);
  Tag4info tags(env);
  MileRec::DefineTags(tags, "MILES");
  return env.create(path, fields, &tags);
}

}  // namespace quillon
