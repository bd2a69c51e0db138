#pragma once
// The mileage summary: the distance driven (ODEND - ODBEG) per group of
// trips, a group being the trips with the same value of one field (VEHID
// or CHRGCD), over the trips a filter selects.
//
// MileageSummary is the list source that shows it: one row per group, in
// the order of each group's first trip, " %-*s     %6lld" (the key in the
// grouping field's width, the group's total), and the status text "Total
// mileage: %6lld" with the grand total (a total of 0 shows as 0). Totals
// are 64-bit, so no table is large enough to wrap them. It wants no
// notices but the chosen row, which closes the summary window.
//
// BuildMileageSummary walks table in the order of the tag order (null:
// record order) from the first record to the last, skipping deleted
// records and those for which filter (an expression; "" selects every
// trip) is not true; each trip is read into scratch, and its distance is
// added to the group whose key is exactly (case included) the grouping
// field's value, at most 40 characters. The table's selected tag is the
// same afterwards. Answers 0, or the engine's code when the filter does
// not parse or cannot be evaluated (nothing more is built then).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/list_source.h"

namespace quillon {

class MileRec;
class Table;
class Tag;

class MileageSummary : public ListSource {
 public:
  static constexpr int16_t kMaxKeyWidth = 40;

  struct Group {
    std::string key;
    int64_t total = 0;
  };

  // keyWidth: the grouping field's width (cut to 40).
  explicit MileageSummary(int16_t keyWidth);

  bool isA(std::string_view name) const override;
  int32_t rowCount() const override { return static_cast<int32_t>(groups_.size()); }
  const char* rowText(int32_t index) override;
  const char* statusText() override;
  bool takeChanged() override;
  bool wantsNotice(uint8_t kind) const override;

  // Adds distance to the group of key (cut to 40), making it when new.
  void add(std::string_view key, int64_t distance);

  int16_t keyWidth() const { return keyWidth_; }
  int64_t grandTotal() const { return total_; }
  const std::vector<Group>& groups() const { return groups_; }

 private:
  int16_t keyWidth_;
  std::vector<Group> groups_;
  int64_t total_ = 0;
  std::string line_;
  bool changed_ = true;
};

int BuildMileageSummary(Table& table, Tag* order, MileRec& scratch, int16_t groupField,
                        std::string_view filter, MileageSummary& summary);

}  // namespace quillon
