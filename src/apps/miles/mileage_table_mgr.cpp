/*
 * Extends the table list manager with a summary command and a date-range form of record selection.
 * A single record_, holding the name lists, is lent to the record list by pointer and passed to
 * the summary by reference, so both work with the same names. That sharing dictates the order of
 * teardown.
 */
#include "apps/miles/mileage_table_mgr.h"

#include <cstring>
#include <new>
#include <string>

#include "apps/miles/date_range.h"
#include "apps/miles/mile_rec_array.h"
#include "apps/miles/mileage_summary_command.h"
#include "tables/db_object_array.h"
#include "tui/modal_dialog.h"

namespace quillon {

namespace {
constexpr const char* kTitle = "Mileage Log Manager";
// The most of the saved query that is read for its dates.
constexpr size_t kSavedQueryLength = 60;
}  // namespace

MileageTableMgr::MileageTableMgr(const BrowseEnvironment& env, WinContainer* parent,
                                 const char* name)
    : TableListMgr(env, parent, name),
      record_(0, MileRec::OpenNameList(readSetting("ACCNTLST"), MileRec::kChargeCodeCapacity),
              MileRec::OpenNameList(readSetting("VEHLST"), MileRec::kVehicleCapacity)) {
  // One button more than the list manager: Summary after Close.
  buttonCount_ = 8;
  setTitle(kTitle);
}

MileageTableMgr::~MileageTableMgr() {
  // The list window's record list refers to record_: it goes first.
  deleteChildren();
}

bool MileageTableMgr::isA(std::string_view name) const {
  return name == "MileageTableMgr" || TableListMgr::isA(name);
}

bool MileageTableMgr::handleCommand(CommandMsg& m) {
  if (m.command() != cmd::Summary) return TableListMgr::handleCommand(m);
  // Without a list or table nothing runs, yet the command still counts as handled.
  if (DbObjectArray* list = recordList(); list != nullptr && table() != nullptr) {
    RunMileageSummary(this, *table(), list->sortTag(), record_);
  }
  return true;
}

int16_t MileageTableMgr::open(const char* title) {
  const int16_t result = TableListMgr::open(title);
  addButton("~S~mmry", cmd::Summary);
  return result;
}

bool MileageTableMgr::applyQuery(const char* text) {
  if (text != nullptr) return TableListMgr::applyQuery(text);
  if (recordList() == nullptr) return false;
  std::string begin, end;
  bool known = false;
  if (const char* saved = readSetting("QUERY")) {
    // When the saved text is not a date range, known stays false and nulls are passed below,
    // giving the dialog its default dates.
    known = SavedDateRange(std::string_view(saved).substr(0, kSavedQueryLength), &begin, &end);
  }
  std::string expression;
  if (AskDateRange(this, "DATE", known ? begin.c_str() : nullptr,
                   known ? end.c_str() : nullptr, &expression) != cmd::Ok) {
    // A cancel returns before the base is called, so the list and the saved query stay as they
    // are.
    return true;
  }
  return TableListMgr::applyQuery(expression.c_str());
}

DbObjectArray* MileageTableMgr::createList() {
  return new (std::nothrow) MileRecArray(this, &record_, table());
}

MileRecArray* MileageTableMgr::trips() const {
  DbObjectArray* list = recordList();
  // The isA test makes the downcast valid.
  return list != nullptr && list->isA("MileRecArray") ? static_cast<MileRecArray*>(list) : nullptr;
}

}  // namespace quillon
