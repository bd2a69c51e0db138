#pragma once
// MileageTableMgr: the mileage log window ("~M~ILES"), a table list manager
// over the trips table titled "Mileage Log Manager".
//
// Differences from the list manager:
//   - its record (MileRec) holds the charge-code and vehicle name lists
//     named by "ACCNTLST" and "VEHLST" in the manager's profile section,
//     loaded when the window is made; a missing entry leaves that list
//     out. The lists are saved, when changed, as the window goes;
//   - after Close comes "~S~mmry" (command 105), the mileage summary
//     (mileage_summary_command.h); the button row is centred for eight;
//   - selecting records (View) asks for a date range: the dialog starts
//     from the saved "QUERY" when it is a date range (date_range.h), from
//     19900101 and today otherwise; Ok shows the trips of that range and
//     saves the range as "QUERY", Cancel changes nothing.
//
// REQUIRES: the environment outlives the window.

#include <cstdint>
#include <string_view>

#include "apps/miles/mile_rec.h"
#include "tables/table_list_mgr.h"

namespace quillon {

class MileRecArray;

class MileageTableMgr : public TableListMgr {
 public:
  MileageTableMgr(const BrowseEnvironment& env, WinContainer* parent, const char* name);
  ~MileageTableMgr() override;

  bool isA(std::string_view name) const override;
  // 105 runs the summary; every other command goes to the list manager.
  bool handleCommand(CommandMsg& m) override;

  // The list manager's open (titled "Mileage Log Manager" unless title
  // says otherwise), then "~S~mmry".
  int16_t open(const char* title) override;
  // With null: the date range (see above); true, also when it was
  // cancelled, and false only when the range was refused or there is no
  // list. With a text: the list manager's.
  bool applyQuery(const char* text) override;
  DbObjectArray* createList() override;

  // The list as a MileRecArray, or null.
  MileRecArray* trips() const;
  MileRec& record() { return record_; }

 private:
  MileRec record_;
};

}  // namespace quillon
