/*
 * Tests the summary at two levels over the same eight trips. The first tests call
 * BuildMileageSummary and MileageSummary directly and compare groups, totals and text. The command
 * tests queue their keys before calling RunMileageSummary, because the dialogs run inside that
 * call, and afterwards look through the recorded screen snapshots. Snapshots are cleared for each
 * case, so a window from an earlier case cannot satisfy a later check.
 */
#include "apps/miles/mileage_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/miles/mileage_summary_command.h"
#include "apps/miles/miles_test_support.h"

namespace quillon {
namespace {

using Groups = std::vector<std::pair<std::string, int64_t>>;

// Drops the blank padding so expected keys can be written short. For an all-blank key
// find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole key is erased and compares
// equal to "".
Groups groupsOf(const MileageSummary& s) {
  Groups out;
  for (const MileageSummary::Group& g : s.groups()) {
    std::string key = g.key;
    key.erase(key.find_last_not_of(' ') + 1);
    out.emplace_back(key, g.total);
  }
  return out;
}

// Eight trips in record order; the seventh is deleted.
class MileageSummaryTest : public testing::MilesTest {
 protected:
  void SetUp() override {
    table_ = createTrips();
    ASSERT_NE(table_, nullptr);
    // The distances are 149, 27, 67, 140, 75, 113, 100 and 10 in record order. Without the deleted
    // 100 they add up to 581, and the expected totals in the tests below come from these numbers.
    const testing::Trip trips[] = {
        {"19990105", "CAR3", 450, 599, "JOB-17"},    {"19990105", "TRUCK2", 98500, 98527, "JOB-22"},
        {"19990106", "VAN1", 12000, 12067, "OFFICE"}, {"19990108", "CAR3", 618, 758, ""},
        {"19990108", "TRUCK2", 98531, 98606, "JOB-22"}, {"19990201", "VAN1", 12075, 12188, "JOB-17"},
        {"19990110", "CAR3", 900, 1000, "JOB-17"},    {"19990301", "Q\"T", 10, 20, "A\"B"},
    };
    for (const testing::Trip& t : trips) ASSERT_GT(addTrip(table_, t), 0);
    // Record numbers start at 1, so this is the CAR3 trip of 19990110. Were it counted, CAR3 would
    // total 389 instead of 289.
    ASSERT_EQ(table_->go(7), 0);
    table_->deleteRecord();
    ASSERT_EQ(table_->flush(), 0);
  }

  Table* table_ = nullptr;
};

TEST_F(MileageSummaryTest, GroupsInTheOrderOfTheirFirstTrip) {
  struct Case {
    const char* what;
    const char* order;  // tag name, null: record order
    int16_t groupField;
    const char* filter;
    Groups groups;
    int64_t total;
  };
  // By vehicle, CAR3 is 149 + 140 = 289 and TRUCK2 is 27 + 75 = 102. In start reading order the
  // first trips begin at 10, 450, 12000 and 98500, which puts Q"T first and TRUCK2 last. January
  // loses VAN1's 113 miles of February and the March trip, leaving 458.
  const Case cases[] = {
      {"all by vehicle", nullptr, MileRec::kVehicle, "",
       {{"CAR3", 289}, {"TRUCK2", 102}, {"VAN1", 180}, {"Q\"T", 10}}, 581},
      {"in start reading order", "MILE3A", MileRec::kVehicle, "",
       {{"Q\"T", 10}, {"CAR3", 289}, {"VAN1", 180}, {"TRUCK2", 102}}, 581},
      {"all by charge code", nullptr, MileRec::kChargeCode, "",
       {{"JOB-17", 262}, {"JOB-22", 102}, {"OFFICE", 67}, {"", 140}, {"A\"B", 10}}, 581},
      {"one charge code", nullptr, MileRec::kVehicle, "CHRGCD=\"JOB-17    \"",
       {{"CAR3", 149}, {"VAN1", 113}}, 262},
      {"a code with a quote", nullptr, MileRec::kVehicle, "CHRGCD='A\"B       '",
       {{"Q\"T", 10}}, 10},
      {"January", nullptr, MileRec::kVehicle,
       "DATE>=STOD(\"19990101\").AND.DATE<=STOD(\"19990131\")",
       {{"CAR3", 289}, {"TRUCK2", 102}, {"VAN1", 67}}, 458},
      {"a range without trips", nullptr, MileRec::kVehicle,
       "DATE>=STOD(\"20000101\").AND.DATE<=STOD(\"20001231\")", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tag* order = c.order ? table_->tag(c.order) : nullptr;
    Tag* before = table_->tag("MILE3B");
    // A tag other than the one being read is selected first, so the check on selected() below
    // proves that the build puts the caller's tag back.
    table_->select(before);
    MileRec scratch;
    MileageSummary summary(scratch.FindField(c.groupField)->Length());
    EXPECT_EQ(BuildMileageSummary(*table_, order, scratch, c.groupField, c.filter, summary), 0);
    EXPECT_EQ(groupsOf(summary), c.groups);
    EXPECT_EQ(summary.grandTotal(), c.total);
    EXPECT_EQ(table_->selected(), before);
    EXPECT_EQ(env_.errorCode(), 0);
  }
}

TEST_F(MileageSummaryTest, LinesAndFooter) {
  MileageSummary byVehicle(6);
  byVehicle.add("CAR3  ", 289);
  byVehicle.add("VAN1  ", 180);
  // A key seen before adds to its group instead of opening a new one: 289 + 1 = 290, and the row
  // count stays 2.
  byVehicle.add("CAR3  ", 1);
  EXPECT_EQ(byVehicle.rowCount(), 2);
  EXPECT_STREQ(byVehicle.rowText(0), " CAR3          290");
  EXPECT_STREQ(byVehicle.rowText(1), " VAN1          180");
  EXPECT_EQ(byVehicle.rowText(2), nullptr);
  EXPECT_STREQ(byVehicle.statusText(), "Total mileage:    470");

  // The key width given to the constructor moves the number column, so ten-character codes push it
  // four places right.
  MileageSummary byCode(10);
  byCode.add("JOB-17    ", 5);
  EXPECT_STREQ(byCode.rowText(0), " JOB-17              5");

  MileageSummary empty(6);
  EXPECT_EQ(empty.rowCount(), 0);
  EXPECT_STREQ(empty.statusText(), "Total mileage:      0");

  // Totals beyond 32 bits keep every digit.
  MileageSummary large(6);
  // 5000 times 999999 is 4999995000, above the unsigned 32-bit limit of 4294967295. The footer
  // number outgrows its usual columns rather than being cut.
  for (int i = 0; i < 5000; ++i) large.add("TRUCK1", 999999);
  EXPECT_STREQ(large.statusText(), "Total mileage: 4999995000");
}

TEST_F(MileageSummaryTest, AFilterTheEngineRefusesBuildsNothing) {
  MileRec scratch;
  MileageSummary summary(6);
  EXPECT_NE(BuildMileageSummary(*table_, nullptr, scratch, MileRec::kVehicle, "CHRGCD=", summary),
            0);
  EXPECT_EQ(summary.rowCount(), 0);
  // Clears the error left by the first refusal, so that the second build is judged on its own
  // filter.
  env_.setErrorCode(0);
  EXPECT_NE(BuildMileageSummary(*table_, nullptr, scratch, MileRec::kVehicle, "ODBEG+1", summary),
            0) << "not a logical expression";
  EXPECT_EQ(summary.rowCount(), 0);
}

// The command, driven by keys: which trips, grouped how, over which dates.
class MileageSummaryCommandTest : public MileageSummaryTest {
 protected:
  // A record with both lists (or none), as the manager holds it.
  void makeRecord(bool withLists) {
    // Both files are written afresh on each call, so names learned in one case do not reach the
    // next.
    writeFile("VEHLST.LST", "VAN1\r\nCAR3\r\n");
    writeFile("ACCNTLST.LST", "JOB-22\r\n");
    if (withLists) {
      record_ = std::make_unique<MileRec>(
          0, MileRec::OpenNameList(pathOf("ACCNTLST.LST").c_str(), 120),
          MileRec::OpenNameList(pathOf("VEHLST.LST").c_str(), 20));
    } else {
      record_ = std::make_unique<MileRec>();
    }
  }
  void run() {
    // Keys are taken in the order queued, so a test must push its choices and dates before calling
    // this.
    keys_.push(key::Esc);  // closes the summary, when it is shown
    RunMileageSummary(&screen_, *table_, nullptr, *record_);
  }
  void choose(int row) {
    for (int i = 0; i < row; ++i) keys_.push(key::Down);
    keys_.push(key::Enter);
  }
  // Sixteen digits fill the begin date and run on into the end date; with no text the dialog's
  // starting range is accepted as it is.
  void acceptDates(const char* typed = "") {
    keys_.type(typed);
    keys_.push(key::alt('O'));
  }
  // The summary window as it was shown, null when it was not.
  const DisplaySnapshot* summaryShown() const { return lastShowing("Mileage Summary"); }

  Screen screen_;
  std::unique_ptr<MileRec> record_;
};

TEST_F(MileageSummaryCommandTest, EachKindOfSummary) {
  struct Case {
    const char* what;
    std::vector<int> choices;  // rows chosen in the choice dialogs
    const char* typed;         // into the pick-or-enter dialog, then Ok (null: no dialog)
    const char* dates;         // typed over the date range
    std::vector<std::string> lines;
    const char* footer;
  };
  // The typed codes are lower case on purpose: the field turns job-17 into JOB-17, which then
  // matches the trips. The blank line with 140 is the trip without a charge code.
  const Case cases[] = {
      {"all, by charge code", {2, 0}, nullptr, "",
       {" JOB-17            262", " JOB-22            102", " OFFICE             67",
        "                   140", " A\"B                10"},
       "Total mileage:    581"},
      {"all, by vehicle, in January", {2, 1}, nullptr, "1999010119990131",
       {" CAR3          289", " TRUCK2        102", " VAN1           67"}, "Total mileage:    458"},
      {"one charge code, typed", {0}, "job-17", "", {" CAR3          149", " VAN1          113"},
       "Total mileage:    262"},
      {"one vehicle holding a quote", {1}, "q\"t", "", {" A\"B                10"},
       "Total mileage:     10"},
      {"a range without trips", {2, 1}, nullptr, "2000010120001231", {}, "Total mileage:      0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snapshots_.snapshots.clear();
    makeRecord(true);
    for (int row : c.choices) choose(row);
    if (c.typed != nullptr) {
      keys_.type(c.typed);
      keys_.push(key::alt('O'));
    }
    acceptDates(c.dates);
    run();
    const DisplaySnapshot* s = summaryShown();
    ASSERT_NE(s, nullptr);
    int row = 0, column = 0;
    ASSERT_TRUE(s->find("Mileage Summary", row, column));
    EXPECT_EQ(row, 2);  // 20 x 32 centred: rows 2 to 21, columns 24 to 55
    // The title is on the frame's top row, 2, so the first group is on row 3, one column inside
    // the left edge at 24.
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(s->rows[3 + i].substr(25, c.lines[i].size()), c.lines[i]);
    }
    // The row after the last expected line must be blank, which catches an extra group.
    EXPECT_EQ(s->rows[3 + c.lines.size()].substr(25, 10), std::string(10, ' '));
    EXPECT_NE(s->rows[21].find(c.footer), std::string::npos) << s->rows[21];
    EXPECT_TRUE(keys_.empty());
    // A code typed in the dialog is learned by the shared list.
    if (c.typed != nullptr) {
      const bool vehicle = c.choices[0] == 1;
      NameList* list = vehicle ? record_->vehicles() : record_->chargeCodes();
      // The vehicle list starts with two names and the charge-code list with one, so each grows by
      // one.
      EXPECT_EQ(list->count(), vehicle ? 3 : 2);
      // The lists are saved when their record is destroyed, so it has to go before the files are
      // read. The saved names come out sorted.
      record_.reset();
      EXPECT_EQ(fileText(vehicle ? "VEHLST.LST" : "ACCNTLST.LST"),
                vehicle ? "CAR3\r\nQ\"T\r\nVAN1\r\n" : "JOB-17\r\nJOB-22\r\n");
    }
  }
}

TEST_F(MileageSummaryCommandTest, EndsWithAMessageOrQuietly) {
  struct Case {
    const char* what;
    bool withLists;
    std::vector<int16_t> keys;
    const char* message;  // null: nothing shown
  };
  // In the cases with a message, the last Enter closes the message box.
  const Case cases[] = {
      {"no charge-code list", false, {key::Enter, key::Enter}, "Error in account list"},
      {"no vehicle list", false, {key::Down, key::Enter, key::Enter}, "Error in vehicle list"},
      {"cancelled kind", true, {key::Esc}, nullptr},
      {"cancelled grouping", true, {key::Down, key::Down, key::Enter, key::Esc}, nullptr},
      {"cancelled pick", true, {key::Enter, key::Esc}, nullptr},
      {"empty code", true, {key::Down, key::Enter, key::alt('O')}, nullptr},
      {"cancelled dates", true, {key::Down, key::Down, key::Enter, key::Enter, key::Esc}, nullptr},
      {"unquotable vehicle", true,
       {key::Down, key::Enter, '"', '\'', ']', key::alt('O'), key::Enter},
       "A code holding \", ' and ] cannot be summarized"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snapshots_.snapshots.clear();
    makeRecord(c.withLists);
    for (int16_t k : c.keys) keys_.push(k);
    // Called directly rather than through run(), whose extra Esc would stay in the queue when no
    // summary opens.
    RunMileageSummary(&screen_, *table_, nullptr, *record_);
    EXPECT_FALSE(shown("Total mileage")) << "a summary was shown";
    if (c.message != nullptr) {
      const DisplaySnapshot* s = lastShowing(c.message);
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->contains("Mileage Summary")) << "the message's title";
    }
    EXPECT_TRUE(keys_.empty());
    EXPECT_EQ(keys_.overruns(), 0);
  }
}

}  // namespace
}  // namespace quillon
