/*
 * Generates repeatable cards and creates the empty table they are appended to. One seeded random
 * stream supplies the values, while keys run in sequence and the sheet file's cards sit at fixed
 * intervals. The field texts come out in the order that Card2's definitions give the table, so the
 * two must change together.
 */
#include "card_table.h"

#include <cstdio>

#include "apps/card2/card2.h"
#include "data/record_key.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {

// With the two lists below this gives 20 x 12 x 6 = 1440 company names, so a large table has many
// equal keys in company order. The longest, at 27 characters, fits the 30 of the field.
const char* const kFirst[] = {"Acme", "Bolt", "Cedar", "Delta", "Echo", "Falcon", "Granite",
                              "Harbor", "Iris", "Juniper", "Keystone", "Lumen", "Maple",
                              "Northwind", "Orchid", "Pioneer", "Quartz", "Riverside", "Summit",
                              "Tidewater"};
const char* const kSecond[] = {"Supply", "Logistics", "Bakery", "Dental", "Motors", "Printing",
                               "Insurance", "Consulting", "Hardware", "Florist", "Travel",
                               "Electric"};
const char* const kSuffix[] = {"Inc.", "Ltd", "Co", "LLC", "& Sons", "Group"};
const char* const kGiven[] = {"Ann", "Bob", "Carla", "Dan", "Eve", "Frank", "Grace", "Hal",
                              "Ines", "Joe", "Kim", "Lee"};
const char* const kFamily[] = {"Smith", "Jones", "Garcia", "Miller", "Davis", "Lopez", "Wilson",
                               "Moore", "Taylor", "Clark"};
const char* const kStreets[] = {"Main St", "Oak Ave", "Elm Rd", "Market St", "Bay Blvd",
                                "Park Ln", "Hill Dr"};
// The zip holds only the first three digits; makeCards draws the rest.
const struct {
  const char* city;
  const char* state;
  const char* zip;
} kPlaces[] = {{"Springfield", "IL", "627"}, {"Chicago", "IL", "606"}, {"Oakland", "CA", "946"},
               {"Newark", "NJ", "071"},      {"Austin", "TX", "787"},  {"Denver", "CO", "802"},
               {"Portland", "OR", "972"},    {"Boston", "MA", "021"}};

// Built as text, so leading zeros survive and the length is exactly count.
std::string digits(BenchRandom& r, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + r.below(10));
  return s;
}

}  // namespace

std::string cardFileName(int i) {
  if (i == kBenchCardFiles - 1) return kSheetFile;
  char text[16];
  std::snprintf(text, sizeof text, "FILE%02d", i + 1);
  return text;
}

std::vector<CardRecord> makeCards(int count, uint64_t seed) {
  BenchRandom r(seed);
  std::vector<CardRecord> cards;
  cards.reserve(static_cast<size_t>(count));
  // Stepped once per card, which keeps the keys distinct for the unique tag.
  std::string key(kFirstRecordKey);
  // The sheet's cards are spread through the table, as a file's would be.
  const int stride = count / kSheetCards;
  for (int i = 0; i < count; ++i) {
    // For 100,000 cards the stride is 4166, so cards 0, 4166 ... 95818 go on the sheet; the last
    // test keeps out a 25th at 99984. Below 24 cards the stride is 0 and no card is placed there.
    const bool onSheet = stride > 0 && i % stride == 0 && i / stride < kSheetCards;
    // The draw stops short of the last index, so no other card lands in the sheet file.
    const int file = onSheet ? kBenchCardFiles - 1 : static_cast<int>(r.below(kBenchCardFiles - 1));
    const auto& place = kPlaces[r.below(std::size(kPlaces))];
    const std::string company =
        std::string(pick(r, kFirst)) + " " + pick(r, kSecond) + " " + pick(r, kSuffix);
    const std::string contact = std::string(pick(r, kGiven)) + " " + pick(r, kFamily);
    // Ten digits, with a three-digit extension on about one card in four.
    const std::string phone = std::to_string(2 + r.below(8)) + std::to_string(r.below(2)) +
                              digits(r, 8) + (r.below(4) == 0 ? digits(r, 3) : "");
    const std::string street = std::to_string(1 + r.below(999)) + " " + pick(r, kStreets);
    // Draws inside the braces run in field order, so adding or moving one changes the values that
    // follow.
    cards.push_back({
        key,
        "20240102",
        "20240513",
        padded(company, 30),
        padded(contact, 25),
        padded(phone, 15),
        padded(r.below(3) == 0 ? digits(r, 10) : "", 15),
        padded(street, 30),
        padded(place.city, 20),
        place.state,
        padded(std::string(place.zip) + digits(r, r.below(2) == 0 ? 2 : 6), 9),
        padded(r.below(5) == 0 ? "Call before noon" : "", 60),
        padded(cardFileName(file), 8),
    });
    key = NextRecordKey(key);
  }
  return cards;
}

Table* createCardTable(CODE4& env, const std::string& path) {
  Field4info fields(env);
  Card2::DefineFields(fields);
  Tag4info tags(env);
  Card2::DefineTags(tags, "CARD2");
  Table* t = env.create(path, fields, &tags);
  if (t != nullptr) t->setAlias("CARD2");
  return t;
}

}  // namespace quillon
