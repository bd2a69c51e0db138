/*
 * Walks the user through choices that build one Selection, then shows the summary made from it.
 * Each choice can end the run early by returning false or a code other than Ok. The filter grows
 * left to right, value test first and date range last, and goes with the grouping field to
 * BuildMileageSummary, which fills a MileageSummary that the list dialog then takes over. Engine
 * errors are reported and cleared from the environment, whether the build returned them or they
 * stand after the list closes.
 */
#include "apps/miles/mileage_summary_command.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "apps/miles/date_range.h"
#include "apps/miles/mile_rec.h"
#include "apps/miles/mileage_summary.h"
#include "tables/choice_dialog.h"
#include "tables/list_dialog.h"
#include "tables/pick_or_enter_dialog.h"
#include "tables/query_literal.h"
#include "tui/choice_list.h"
#include "tui/message_box.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr const char* kTitle = "Mileage Summary";
constexpr int16_t kPickRows = 16;
constexpr int16_t kPickColumns = 24;
constexpr int16_t kSummaryRows = 20;
constexpr int16_t kSummaryColumns = 32;

// Rows must stay in the order of Kind, because chooseSelection switches on the row number that
// choose returns.
constexpr const char* kKinds[] = {"1Single charge-code summary", "2Single vehicle summary",
                                  "3All charge-codes/all vehicles", nullptr};
constexpr const char* kGroupings[] = {"1Group by Charge-code", "2Group by Vehicle", nullptr};

enum Kind : int16_t { kSingleChargeCode = 0, kSingleVehicle = 1, kAll = 2 };

void tell(WinContainer* owner, const char* text) { messageBox(owner, text, kTitle, buttons::Ok); }

// The chosen row of a choice dialog over items, -1 when cancelled.
int16_t choose(WinContainer* owner, int16_t rows, int16_t columns, const char* const* items) {
  auto* choices = new (std::nothrow) ChoiceList(items);
  // Running out of memory looks like a cancel, so the default branches in chooseSelection end the
  // summary for both.
  if (choices == nullptr) return -1;
  ChoiceDialog dialog(owner, rows, columns, choices, nullptr);
  return dialog.run();
}

// What to summarise: the filter on one value (or none) and the grouping.
struct Selection {
  std::string filter;
  int16_t groupField = MileRec::kVehicle;
};

// Picks or enters the value of field over names; the filter on it, or
// false when the summary ends here.
bool chooseValue(WinContainer* owner, const char* title, NameList* names,
                 UpperTextDataField& field, const char* column, std::string* filter) {
  PickOrEnterDialog dialog(owner, kPickRows, kPickColumns, title, names, &field);
  if (dialog.run() != cmd::Ok) return false;
  const std::string value(field.Bytes() ? field.Bytes() : "", static_cast<size_t>(field.Length()));
  // An all-blank field counts as no code, so trips without a charge code cannot be singled out
  // here.
  if (value.find_first_not_of(' ') == std::string::npos) return false;
  const std::string literal = StringLiteral(value);
  // An empty literal means no delimiter was free: A"B can still go between single quotes, but a
  // value holding all three cannot be quoted.
  if (literal.empty()) {
    tell(owner, "A code holding \", ' and ] cannot be summarized");
    return false;
  }
  *filter = std::string(column) + "=" + literal;
  return true;
}

bool chooseSelection(WinContainer* owner, MileRec& scratch, Selection* out) {
  switch (choose(owner, 10, 40, kKinds)) {
    case kSingleChargeCode:
      if (scratch.chargeCodes() == nullptr) {
        tell(owner, "Error in account list");
        return false;
      }
      // The filter already fixes the charge code, so grouping by it would give one line; the
      // vehicle splits the total usefully.
      out->groupField = MileRec::kVehicle;
      return chooseValue(owner, "Select ChargeCode", scratch.chargeCodes(), scratch.chargeCode,
                         "CHRGCD", &out->filter);
    case kSingleVehicle:
      if (scratch.vehicles() == nullptr) {
        tell(owner, "Error in vehicle list");
        return false;
      }
      out->groupField = MileRec::kChargeCode;
      return chooseValue(owner, "Select Vehicle", scratch.vehicles(), scratch.vehicle, "VEHID",
                         &out->filter);
    case kAll:
      switch (choose(owner, 8, 30, kGroupings)) {
        case 0:
          out->groupField = MileRec::kChargeCode;
          return true;
        case 1:
          out->groupField = MileRec::kVehicle;
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void reportError(WinContainer* owner, int code) {
  char text[48];
  std::snprintf(text, sizeof text, "Error %d processing summary data", code);
  tell(owner, text);
}

}  // namespace

void RunMileageSummary(WinContainer* owner, Table& table, Tag* order, const MileRec& record) {
  std::unique_ptr<MileRec> scratch = record.SharingCopy();
  if (scratch == nullptr) return;
  Selection selection;
  if (!chooseSelection(owner, *scratch, &selection)) return;
  // AskDateRange appends to the string it is given, so the operator has to be there first. On a
  // cancel the unfinished filter is dropped with selection.
  if (!selection.filter.empty()) selection.filter += ".AND.";
  if (AskDateRange(owner, "DATE", nullptr, nullptr, &selection.filter) != cmd::Ok) return;

  const DataField* group = scratch->FindField(selection.groupField);
  auto summary = std::make_unique<MileageSummary>(group != nullptr ? group->Length() : 0);
  CODE4& env = table.environment();
  if (int rc = BuildMileageSummary(table, order, *scratch, selection.groupField,
                                   selection.filter, *summary)) {
    reportError(owner, rc);
    env.setErrorCode(0);
    return;
  }
  {
    // The list window holds the summary from here on and deletes it.
    ListDialog dialog(owner, kSummaryRows, kSummaryColumns, summary.release(), kTitle);
    dialog.run();
  }
  if (const int code = env.errorCode()) {
    reportError(owner, code);
    env.setErrorCode(0);
  }
}

}  // namespace quillon
