#include "apps/miles/mileage_table_mgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "apps/miles/mile_rec_array.h"
#include "apps/miles/miles_test_support.h"
#include "data/record_list_window.h"

namespace quillon {
namespace {

constexpr const char* kJanuary = "DATE>=STOD(\"19990101\").AND.DATE<=STOD(\"19990131\")";

class MileageTableMgrTest : public testing::MilesTest {
 protected:
  // Three trips: two in January 1999, one in March.
  void SetUp() override {
    Table* t = createTrips();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(addTrip(t, {"19990105", "CAR3", 450, 599, "JOB-17", "Job site"}), 1);
    ASSERT_EQ(addTrip(t, {"19990301", "VAN1", 12000, 12067, "OFFICE", "Bank run"}), 2);
    ASSERT_EQ(addTrip(t, {"19990108", "CAR3", 618, 758, "", "Client visit"}), 3);
  }

  MileageTableMgr& open(const std::string& settings) {
    writeProfile(settings);
    mgr_ = new MileageTableMgr(browseEnvironment(), &screen_, "MILES");
    mgr_->open(nullptr);
    return *mgr_;
  }
  MileRecArray& list() { return *mgr_->trips(); }
  bool backupWritten() const { return isFile(pathOf("QUILLON.bak")); }
  bool command(int16_t number) {
    CommandMsg m(number, mgr_);
    return mgr_->handleCommand(m);
  }

  Screen screen_;
  MileageTableMgr* mgr_ = nullptr;  // a child of the screen, which deletes it
};

TEST_F(MileageTableMgrTest, OpensWithTheListsAndASummaryButton) {
  writeFile("VEHLST.LST", "VAN1\r\nCAR3\r\n");
  MileageTableMgr& mgr = open(listEntries());
  EXPECT_STREQ(mgr.title(), "Mileage Log Manager");
  EXPECT_TRUE(mgr.isA("MileageTableMgr"));
  EXPECT_TRUE(mgr.isA("TableListMgr"));
  ASSERT_NE(mgr.trips(), nullptr);
  EXPECT_EQ(list().rowCount(), 3);
  ASSERT_NE(mgr.record().vehicles(), nullptr);
  EXPECT_EQ(mgr.record().vehicles()->count(), 2);
  ASSERT_NE(mgr.record().chargeCodes(), nullptr);  // its file is made by the first save
  EXPECT_EQ(mgr.currentChild(), mgr.listWindow());
  EXPECT_FALSE(backupWritten()) << "the profile was written while opening";

  // Eight buttons centred in the 78 columns, on row 21.
  const std::map<int16_t, int16_t> expected = {{22, 3},  {17, 12}, {12, 21}, {103, 30},
                                               {108, 39}, {26, 48}, {5, 57},  {105, 66}};
  EXPECT_EQ(buttonColumns(mgr, 21), expected);
  screen_.paint();
  EXPECT_NE(rowOf(mgr, 21).find("[Smmry ]"), std::string::npos) << rowOf(mgr, 21);
  // The default columns: DATE, VEHID, ODBEG, ODEND, DESC.
  EXPECT_EQ(std::string(list().rowText(0)),
            "1999/01/05  CAR3    000450  000599  Job site" + std::string(32, ' '));
}

TEST_F(MileageTableMgrTest, AMissingListEntryLeavesThatListOut) {
  struct Case {
    std::string settings;
    bool chargeCodes, vehicles;
  } cases[] = {
      {"", false, false},
      {"VEHLST=" + pathOf("VEHLST.LST") + "\r\n", false, true},
      {"ACCNTLST=" + pathOf("ACCNTLST.LST") + "\r\nVEHLST=\r\n", true, false},
      {listEntries(), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    MileageTableMgr& mgr = open(c.settings);
    EXPECT_EQ(mgr.record().chargeCodes() != nullptr, c.chargeCodes);
    EXPECT_EQ(mgr.record().vehicles() != nullptr, c.vehicles);
    delete mgr_;
  }
}

TEST_F(MileageTableMgrTest, TheSavedRangeSelectsTheTrips) {
  open(std::string("QUERY=") + kJanuary + "\r\n");
  EXPECT_EQ(list().rowCount(), 2);
  EXPECT_STREQ(list().statusText(), "2 of 3 records selected");
}

TEST_F(MileageTableMgrTest, SelectingRecordsAsksForTheDateRange) {
  struct Case {
    const char* what;
    std::string saved;   // the QUERY before
    const char* shown;   // the dates the dialog starts from
    const char* typed;   // typed over the begin date and on into the end date
    int16_t end;         // Ok or Esc
    const char* after;   // the QUERY after
    int32_t rows;
  };
  const Case cases[] = {
      {"no saved query", "", "1990/01/01    2024/05/13", "1999010119990131", key::alt('o'),
       kJanuary, 2},
      {"a saved range", std::string(kJanuary), "1999/01/01    1999/01/31", "", key::alt('o'),
       kJanuary, 2},
      {"another query", "VEHID=\"VAN1  \"", "1990/01/01    2024/05/13", "", key::alt('o'),
       "DATE>=STOD(\"19900101\").AND.DATE<=STOD(\"20240513\")", 3},
      {"cancelled", std::string(kJanuary), "1999/01/01    1999/01/31", "1999030119990331",
       key::Esc, kJanuary, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snapshots_.snapshots.clear();
    MileageTableMgr& mgr = open(c.saved.empty() ? "" : "QUERY=" + c.saved + "\r\n");
    keys_.type(c.typed);
    keys_.push(c.end);
    EXPECT_TRUE(mgr.applyQuery(nullptr));
    EXPECT_TRUE(shown(c.shown)) << "the dialog did not start from " << c.shown;
    EXPECT_EQ(savedValue("QUERY"), c.end == key::Esc && c.saved.empty() ? "<missing>" : c.after);
    EXPECT_EQ(list().rowCount(), c.rows);
    delete mgr_;
  }
}

TEST_F(MileageTableMgrTest, TheViewMenuRecordsChoiceIsTheDateRange) {
  MileageTableMgr& mgr = open("");
  keys_.push(key::Enter);  // "Select records shown in list"
  keys_.type("1999030119990331");
  keys_.push(key::alt('o'));
  EXPECT_TRUE(command(cmd::View));
  EXPECT_EQ(savedValue("QUERY"), "DATE>=STOD(\"19990301\").AND.DATE<=STOD(\"19990331\")");
  EXPECT_EQ(list().rowCount(), 1);
  // A text is the list manager's: a query as it stands.
  EXPECT_TRUE(mgr.applyQuery("VEHID=\"CAR3  \""));
  EXPECT_EQ(list().rowCount(), 2);
  EXPECT_EQ(savedValue("QUERY"), "VEHID=\"CAR3  \"");
}

TEST_F(MileageTableMgrTest, NewTripsThroughTheDialogTeachTheLists) {
  MileageTableMgr& mgr = open(listEntries());
  // A trip whose end is below its start is refused and the dialog stays:
  // the start is typed again after the message.
  keys_.push(key::Tab);
  keys_.type("900");
  keys_.push(key::Tab);
  keys_.type("800");
  keys_.push(key::Tab);
  keys_.type("truck2");
  keys_.push(key::Tab);
  keys_.type("job-22");
  keys_.push(key::Tab);
  keys_.type("Delivery");
  keys_.push(key::alt('a'));
  keys_.push(key::Enter);  // "Distance traveled must be greater than 0"
  keys_.push(key::Delete);  // the focus is on the start: 900 -> 90
  keys_.push(key::alt('a'));
  EXPECT_TRUE(command(cmd::New));
  EXPECT_TRUE(shown("New Mileage Record"));
  const DisplaySnapshot* refused = lastShowing("Distance traveled must be greater than 0");
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->contains("New Mileage Record")) << "the dialog went away under the message";
  Table* t = mgr.table();
  ASSERT_EQ(t->recordCount(), 4);
  EXPECT_EQ(column(t, 4, MileRec::kDate), "20240513");
  EXPECT_EQ(column(t, 4, MileRec::kOdBeg), "    90");
  EXPECT_EQ(column(t, 4, MileRec::kOdEnd), "   800");
  EXPECT_EQ(column(t, 4, MileRec::kVehicle), "TRUCK2");
  EXPECT_EQ(column(t, 4, MileRec::kChargeCode), "JOB-22    ");
  EXPECT_EQ(list().rowCount(), 4);

  // The same vehicle and start again: refused until cancelled.
  keys_.push(key::Tab);
  keys_.type("90");
  keys_.push(key::Tab);
  keys_.type("95");
  keys_.push(key::Tab);
  keys_.type("truck2");
  keys_.push(key::alt('a'));
  keys_.push(key::Enter);  // "Beginning Odometer reading must be unique"
  keys_.push(key::Esc);
  EXPECT_TRUE(command(cmd::New));
  EXPECT_TRUE(shown("Beginning Odometer reading must be unique"));
  EXPECT_EQ(t->recordCount(), 4);

  // The lists learned the new values, and are written as the window goes.
  EXPECT_EQ(mgr.record().vehicles()->count(), 1);
  EXPECT_EQ(mgr.record().chargeCodes()->count(), 1);
  delete mgr_;
  EXPECT_EQ(fileText("VEHLST.LST"), "TRUCK2\r\n");
  EXPECT_EQ(fileText("ACCNTLST.LST"), "JOB-22\r\n");
}

TEST_F(MileageTableMgrTest, UpdateEditsTheHighlightedTrip) {
  MileageTableMgr& mgr = open(listEntries());
  screen_.paint();  // the list window selects its first row
  // The destination, after date, readings, vehicle and charge code.
  for (int i = 0; i < 5; ++i) keys_.push(key::Tab);
  keys_.type("Depot 12");  // over "Job site"
  keys_.push(key::alt('u'));
  EXPECT_TRUE(command(cmd::Update));
  EXPECT_TRUE(shown("Edit Mileage Record"));
  EXPECT_EQ(column(mgr.table(), 1, MileRec::kDesc).substr(0, 10), "Depot 12  ");
  // The unchanged vehicle and charge code are learned by a saved edit too.
  EXPECT_EQ(mgr.record().vehicles()->count(), 1);
  EXPECT_STREQ(mgr.record().vehicles()->rowText(0), "CAR3");
}

TEST_F(MileageTableMgrTest, SummaryCommandShowsTheSummary) {
  MileageTableMgr& mgr = open(listEntries());
  keys_.push(key::Down);
  keys_.push(key::Down);
  keys_.push(key::Enter);  // all
  keys_.push(key::Down);
  keys_.push(key::Enter);  // by vehicle
  keys_.push(key::alt('o'));  // 1990/01/01 to today
  keys_.push(key::Esc);
  EXPECT_TRUE(command(cmd::Summary));
  const DisplaySnapshot* s = lastShowing("Mileage Summary");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->contains("CAR3          289"));
  EXPECT_TRUE(s->contains("VAN1           67"));
  EXPECT_TRUE(s->contains("Total mileage:    356"));
  EXPECT_EQ(mgr.table()->selected(), list().sortTag()) << "the list's order changed";
}

}  // namespace
}  // namespace quillon
