/*
 * Adds up the distance of the trips per group and shows the result as list rows.
 * BuildMileageSummary compiles the filter, walks the table in the wanted order and passes each
 * selected trip's key and distance to add, which keeps the group totals and the grand total in
 * step. The list window then asks for rowText and statusText. Those two share line_, so a returned
 * pointer holds only until the next call of either.
 */
#include "apps/miles/mileage_summary.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "apps/miles/mile_rec.h"
#include "tui/list_msg.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

MileageSummary::MileageSummary(int16_t keyWidth)
    : keyWidth_(std::clamp<int16_t>(keyWidth, 0, kMaxKeyWidth)) {}

bool MileageSummary::isA(std::string_view name) const {
  return name == "MileageSummary" || ListSource::isA(name);
}

const char* MileageSummary::rowText(int32_t index) {
  if (index < 0 || index >= rowCount()) return nullptr;
  const Group& g = groups_[static_cast<size_t>(index)];
  // Large enough: 1 blank, a key of up to 40, 5 blanks and at most 20 characters of a 64-bit
  // number make 66, plus the final NUL.
  char text[80];
  std::snprintf(text, sizeof text, " %-*s     %6lld", keyWidth_, g.key.c_str(),
                static_cast<long long>(g.total));
  line_ = text;
  return line_.c_str();
}

const char* MileageSummary::statusText() {
  char text[48];
  std::snprintf(text, sizeof text, "Total mileage: %6lld", static_cast<long long>(total_));
  line_ = text;
  return line_.c_str();
}

bool MileageSummary::takeChanged() {
  const bool was = changed_;
  changed_ = false;
  return was;
}

bool MileageSummary::wantsNotice(uint8_t kind) const { return kind == listnotice::Chosen; }

void MileageSummary::add(std::string_view key, int64_t distance) {
  key = key.substr(0, kMaxKeyWidth);
  // A linear search over a plain vector keeps the groups in the order they first appeared.
  auto group = std::find_if(groups_.begin(), groups_.end(),
                            [key](const Group& g) { return g.key == key; });
  if (group == groups_.end()) {
    groups_.push_back({std::string(key), distance});
  } else {
    group->total += distance;
  }
  total_ += distance;
  changed_ = true;
}

int BuildMileageSummary(Table& table, Tag* order, MileRec& scratch, int16_t groupField,
                        std::string_view filter, MileageSummary& summary) {
  CODE4& env = table.environment();
  std::unique_ptr<TableExpression> compiled;
  if (!filter.empty()) {
    // An old code is cleared first, so a code found after parse belongs to this filter.
    env.setErrorCode(0);
    compiled = table.parse(filter);
    if (compiled == nullptr) return env.errorCode() != 0 ? env.errorCode() : kErrExprResult;
  }
  const DataField* field = scratch.FindField(groupField);
  // The isA test makes the cast valid. Without a field of that kind, all trips fall into one group
  // with an empty key.
  const auto* group = field != nullptr && field->isA("FixedTextDataField")
                          ? static_cast<const FixedTextDataField*>(field)
                          : nullptr;
  Tag* selected = table.selected();
  table.select(order);
  int result = 0;
  for (int rc = table.top(); rc == kEngineOk; rc = table.skip(1)) {
    if (table.deleted()) continue;
    if (compiled != nullptr) {
      bool selectedTrip = false;
      if (int failed = compiled->evaluateLogical(&selectedTrip)) {
        result = failed;
        // Leaves the loop rather than the function, so the selected tag is still put back.
        break;
      }
      if (!selectedTrip) continue;
    }
    if (scratch.Attach(&table) != 0) continue;
    // The key is the field at its full length, padding included, and points into scratch; add
    // copies it before the next Attach changes those bytes.
    const std::string_view key =
        group != nullptr && group->Bytes() != nullptr
            ? std::string_view(group->Bytes(), static_cast<size_t>(group->Length()))
            : std::string_view();
    summary.add(key, scratch.Distance());
  }
  table.select(selected);
  // The walk's end of file is no error.
  if (result == 0) env.setErrorCode(0);
  return result;
}

}  // namespace quillon
