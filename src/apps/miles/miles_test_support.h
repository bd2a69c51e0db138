#pragma once
// Test support for the mileage log: a trips table created as the program
// creates it (alias MILES, both tags, or without some), trips appended
// through MileRec as the dialog writes them, a profile with the log's
// section, and name-list files. Dialogs run on the headless display with
// the photographing keyboard (tui/test_dialogs.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/miles/mile_rec.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/keys.h"
#include "profile/profile.h"
#include "tables/browse_environment.h"
#include "tui/screen.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"
// Last: its template constants would shadow-warn against the engine's
// value types declared after them.
#include "tui/test_dialogs.h"

namespace quillon::testing {

struct Trip {
  const char* date;  // CCYYMMDD
  const char* vehicle;
  int32_t begin;
  int32_t end;
  const char* chargeCode = "";
  const char* destination = "";
};

class MilesTest : public DialogTest {
 protected:
  MilesTest() {
    env_.setUniqueMode(kUniqueRefused);
    setTodayOverride("20240513");
  }
  ~MilesTest() override { setTodayOverride(""); }

  std::string pathOf(std::string_view file) const { return dir_.path() + "/" + std::string(file); }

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

  // A file of the test directory holding text exactly.
  std::string writeFile(std::string_view name, const std::string& text) {
    const std::string path = pathOf(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string fileText(std::string_view name) const {
    std::string text;
    readFile(pathOf(name), &text);
    return text;
  }

  // A profile file with the log's section holding `lines`, loaded.
  void writeProfile(const std::string& lines) {
    profilePath_ = pathOf("QUILLON.INI");
    std::ofstream(profilePath_, std::ios::binary) << "[DATA]\r\n[MILES]\r\n" << lines;
    profile_ = std::make_unique<Profile>(profilePath_.c_str());
  }
  // The section's name-list entries for ACCNTLST.LST and VEHLST.LST in
  // the test directory.
  std::string listEntries() const {
    return "ACCNTLST=" + pathOf("ACCNTLST.LST") + "\r\nVEHLST=" + pathOf("VEHLST.LST") + "\r\n";
  }
  BrowseEnvironment browseEnvironment() { return {env_, *profile_, profilePath_}; }
  // What the profile file holds now.
  std::string savedValue(const char* key) const {
    Profile reread(profilePath_.c_str());
    const char* v = reread.getValue("MILES", key);
    return v ? v : "<missing>";
  }

  // Whether some photograph of the display showed text.
  bool shown(const std::string& text) const {
    for (const DisplaySnapshot& s : snapshots_.snapshots) {
      if (s.contains(text)) return true;
    }
    return false;
  }
  // The last photograph that showed text; null when none did.
  const DisplaySnapshot* lastShowing(const std::string& text) const {
    for (auto s = snapshots_.snapshots.rbegin(); s != snapshots_.snapshots.rend(); ++s) {
      if (s->contains(text)) return &*s;
    }
    return nullptr;
  }

  TemporaryDirectory dir_{"quillon_miles"};
  CODE4 env_;
  std::string profilePath_;
  std::unique_ptr<Profile> profile_;
};

}  // namespace quillon::testing
