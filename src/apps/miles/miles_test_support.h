#pragma once
// Test support for the mileage log: a trips table created as the program
// creates it (alias MILES, both tags, or without some), trips appended
// through MileRec as the dialog writes them, a profile with the log's
// section, and name-list files. Dialogs run on the headless display with
// the photographing keyboard (tui/test_dialogs.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/miles/mile_rec.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "tables/browse_environment.h"
#include "tui/screen.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"
// Last: it ends with tui/test_dialogs.h, which goes after the engine headers.
#include "apps/manager_test_support.h"

namespace quillon::testing {

struct Trip {
  const char* date;  // CCYYMMDD
  const char* vehicle;
  int32_t begin;
  int32_t end;
  const char* chargeCode = "";
  const char* destination = "";
};

class MilesTest : public ManagerTest {
 protected:
  MilesTest() : ManagerTest("MILES", "quillon_miles") { setTodayOverride("20240513"); }
  ~MilesTest() override { setTodayOverride(""); }

  // The trips table with the program's fields and tags (or only the tags
  // whose names are not in `without`) in file, under the alias MILES. Its
  // index files are named after the tags: one table at a time per folder.
  Table* createTrips(const std::vector<std::string>& without = {},
                     std::string_view file = "MILES.DBF") {
    Field4info fields(env_);
    MileRec::DefineFields(fields);
    Tag4info all(env_);
    MileRec::DefineTags(all, "MILES");
    Tag4info tags(env_);
    for (const TagDefinition& t : all.tags()) {
      if (std::find(without.begin(), without.end(), t.name) == without.end()) {
        tags.add(t.name, t.expression, t.filter, t.unique, t.descending);
      }
    }
    const std::string path = file.starts_with("/") ? std::string(file) : pathOf(file);
    Table* t = env_.create(path, fields, tags.size() > 0 ? &tags : nullptr);
    if (t != nullptr) t->setAlias("MILES");
    return t;
  }

  // Appends through a record object, as the dialog writes a trip. The
  // record number, or a negative code.
  static int32_t addTrip(Table* t, const Trip& trip) {
    MileRec r;
    if (int rc = r.SetAppend(t)) return -rc - 1000;
    fill(r, trip);
    if (int rc = r.Save()) return -rc - 2000;
    return r.RecordNumber();
  }
  static void fill(MileRec& r, const Trip& trip) {
    r.date.SetString(trip.date);
    r.vehicle.SetString(trip.vehicle);
    r.odBeg.SetValue(trip.begin);
    r.odEnd.SetValue(trip.end);
    r.chargeCode.SetString(trip.chargeCode);
    r.desc.SetString(trip.destination);
  }

  static std::string column(Table* t, int32_t record, int field) {
    if (t->go(record) != kEngineOk) return "<no record>";
    return std::string(t->field(field)->text());
  }

  // The section's name-list entries for ACCNTLST.LST and VEHLST.LST in
  // the test directory.
  std::string listEntries() const {
    return "ACCNTLST=" + pathOf("ACCNTLST.LST") + "\r\nVEHLST=" + pathOf("VEHLST.LST") + "\r\n";
  }
  BrowseEnvironment browseEnvironment() { return {env_, *profile_, profilePath_}; }
};

}  // namespace quillon::testing
