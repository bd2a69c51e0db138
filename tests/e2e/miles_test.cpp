// The mileage log as a person uses it: started through the run command on
// a fresh profile, three trips of two vehicles are entered with new
// vehicles and charge codes (which the name-list files then hold, sorted),
// a trip that ends before it starts is refused, a date range chosen
// through View survives a restart as "QUERY", and each kind of summary is
// read. The table is checked with dbftool afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

struct Trip {
  const char* date;  // typed as CCYYMMDD
  const char* begin;
  const char* end;
  const char* vehicle;
  const char* chargeCode;
  const char* destination;
};

class MilesE2eTest : public QuillonHomeTest {
 protected:
  // Types a trip into the open "New Mileage Record" dialog. The date moves
  // on by itself once its eight digits are typed.
  static void typeTrip(TmuxSession& tmux, const Trip& t) {
    tmux.type(t.date);
    tmux.type(t.begin);
    tmux.sendKeys({"Tab"});
    tmux.type(t.end);
    tmux.sendKeys({"Tab"});
    tmux.type(t.vehicle);
    tmux.sendKeys({"Tab"});
    tmux.type(t.chargeCode);
    tmux.sendKeys({"Tab"});
    tmux.type(t.destination);
  }
  static void addTrip(TmuxSession& tmux, const Trip& t, const char* selected) {
    tmux.sendKeys({"Insert"});
    ASSERT_TRUE(tmux.waitForText("New Mileage Record"));
    typeTrip(tmux, t);
    tmux.sendKeys({"Alt-A"});
    ASSERT_TRUE(tmux.waitForNoText("New Mileage Record"));
    ASSERT_TRUE(tmux.waitForText(selected));
  }
  // Runs a summary: the keys up to the date range, which is taken as it
  // is offered; then the summary window, left with Esc.
  static void summary(TmuxSession& tmux, std::initializer_list<std::string_view> choose,
                      const std::vector<std::string>& lines, const std::string& footer) {
    tmux.sendKeys({"Alt-S"});
    ASSERT_TRUE(tmux.waitForText("Single charge-code summary"));
    tmux.sendKeys(choose);
    ASSERT_TRUE(tmux.waitForText("Begin Date:"));
    tmux.sendKeys({"Alt-O"});
    ASSERT_TRUE(tmux.waitForText("Mileage Summary"));
    for (const std::string& l : lines) EXPECT_TRUE(tmux.waitForText(l)) << l;
    EXPECT_TRUE(tmux.waitForText(footer));
    tmux.sendKeys({"Esc"});
    ASSERT_TRUE(tmux.waitForNoText("Mileage Summary"));
  }
};

TEST_F(MilesE2eTest, TripsListsDateRangeAndSummaries) {
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[MILES ]"));
  tmux.sendKeys({"Alt-M"});
  ASSERT_TRUE(tmux.waitForText("Mileage Log Manager"));
  ASSERT_TRUE(tmux.waitForText("0 of 0 records selected"));
  ASSERT_TRUE(tmux.waitForText("[Smmry ]"));

  // Three trips of two new vehicles on two new charge codes; the trip
  // dialog offers each vehicle and code as soon as it has been saved.
  addTrip(tmux, {"20240102", "450", "599", "van1", "job-17", "Job site"},
          "1 of 1 records selected");
  addTrip(tmux, {"20240115", "1000", "1100", "car3", "job-22", "Client visit"},
          "2 of 2 records selected");
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Mileage Record"));
  EXPECT_TRUE(tmux.waitForText("\u2502VAN1    \u2502"));  // in the vehicle list
  EXPECT_TRUE(tmux.waitForText("\u2502JOB-22   \u2502"));
  typeTrip(tmux, {"20240201", "599", "700", "van1", "job-17", "Delivery"});
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("3 of 3 records selected"));
  EXPECT_TRUE(tmux.waitForText("2024/01/15  CAR3    001000  001100  Client visit"));

  // A trip that ends before it starts: the message stands over the dialog,
  // which stays open; cancelling it appends nothing.
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Mileage Record"));
  typeTrip(tmux, {"20240202", "900", "800", "car3", "", "Nowhere"});
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("Distance traveled must be greater than 0"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForNoText("Distance traveled must be greater than 0"));
  EXPECT_TRUE(tmux.waitForText("New Mileage Record"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("New Mileage Record"));
  EXPECT_TRUE(tmux.waitForText("3 of 3 records selected"));

  // The lists are written as the window closes: sorted, with DOS line ends.
  tmux.sendKeys({"Alt-C"});
  ASSERT_TRUE(tmux.waitForNoText("Mileage Log Manager"));
  EXPECT_EQ(readFile(dataDir() / "VEHLST.LST"), "CAR3\r\nVAN1\r\n");
  EXPECT_EQ(readFile(dataDir() / "ACCNTLST.LST"), "JOB-17\r\nJOB-22\r\n");

  // View: the trips of January.
  tmux.sendKeys({"Alt-M"});
  ASSERT_TRUE(tmux.waitForText("3 of 3 records selected"));
  tmux.sendKeys({"Alt-V"});
  ASSERT_TRUE(tmux.waitForText("Set View Options"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Begin Date:"));
  EXPECT_TRUE(tmux.waitForText("1990/01/01"));
  tmux.type("2024010120240131");
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForText("2 of 3 records selected"));
  const std::string profile = readFile(profilePath());
  EXPECT_NE(profile.find("QUERY=DATE>=STOD(\"20240101\").AND.DATE<=STOD(\"20240131\")\r\n"),
            std::string::npos)
      << profile;
  tmux.sendKeys({"Alt-X"});
  ASSERT_EQ(tmux.waitForExit(), 0);

  // Again: the range comes back from the profile and the dialog starts
  // from it.
  TmuxSession& again = start();
  ASSERT_TRUE(again.waitForText("[MILES ]"));
  again.sendKeys({"Alt-M"});
  ASSERT_TRUE(again.waitForText("2 of 3 records selected"));
  EXPECT_EQ(again.capture().find("2024/02/01"), std::string::npos) << again.capture();
  again.sendKeys({"Alt-V"});
  ASSERT_TRUE(again.waitForText("Set View Options"));
  again.sendKeys({"Enter"});
  ASSERT_TRUE(again.waitForText("2024/01/01    2024/01/31"));
  again.sendKeys({"Esc"});
  ASSERT_TRUE(again.waitForNoText("Begin Date:"));
  EXPECT_TRUE(again.waitForText("2 of 3 records selected"));

  // The three kinds of summary, over every trip to today.
  summary(again, {"Down", "Down", "Enter", "Down", "Enter"},  // all, by vehicle
          {" VAN1          250", " CAR3          100"}, "Total mileage:    350");
  summary(again, {"Down", "Down", "Enter", "Enter"},  // all, by charge code
          {" JOB-17            250", " JOB-22            100"}, "Total mileage:    350");
  summary(again, {"Enter", "job-22", "Alt-O"},  // one charge code, typed
          {" CAR3          100"}, "Total mileage:    100");
  summary(again, {"Down", "Enter", "van1", "Alt-O"},  // one vehicle
          {" JOB-17            250"}, "Total mileage:    250");
  again.sendKeys({"Alt-X"});
  ASSERT_EQ(again.waitForExit(), 0);

  const std::string table = (dataDir() / "MILES.DBF").string();
  const ToolRun check = dbftool({"check", table});
  EXPECT_EQ(check.status, 0) << check.output;
  const ToolRun exported = dbftool({"export", table});
  ASSERT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(screenLines(exported.output).size(), 4u) << exported.output;  // a header and 3 trips
  EXPECT_NE(exported.output.find("Client visit"), std::string::npos) << exported.output;
}

TEST_F(MilesE2eTest, EnterKeepsTheVehicleAndChargeCodeInTheirLines) {
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[MILES ]"));
  tmux.sendKeys({"Alt-M"});
  ASSERT_TRUE(tmux.waitForText("[Smmry ]"));
  addTrip(tmux, {"20240102", "450", "599", "van1", "job-17", "Job site"},
          "1 of 1 records selected");

  // A new vehicle and charge code, each typed and left with Enter: the
  // names the lists highlight (VAN1, JOB-17) do not replace them.
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForText("New Mileage Record"));
  tmux.type("20240115");
  tmux.type("1000");
  tmux.sendKeys({"Tab"});
  tmux.type("1100");
  tmux.sendKeys({"Tab"});
  tmux.type("car3");
  tmux.sendKeys({"Enter"});
  tmux.type("job-22");
  tmux.sendKeys({"Enter"});
  tmux.type("Client visit");
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("2 of 2 records selected"));
  EXPECT_TRUE(tmux.waitForText("2024/01/15  CAR3    001000  001100  Client visit"))
      << tmux.capture();

  // Edited with Enter from field to field, the trip keeps its vehicle and
  // charge code.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Edit Mileage Record"));
  tmux.sendKeys({"Enter", "Enter", "Enter", "Enter", "Enter", "End"});
  tmux.type(" again");
  tmux.sendKeys({"Alt-U"});
  ASSERT_TRUE(tmux.waitForNoText("Edit Mileage Record"));
  EXPECT_TRUE(tmux.waitForText("2024/01/15  CAR3    001000  001100  Client visit again"))
      << tmux.capture();
  tmux.sendKeys({"Alt-X"});
  ASSERT_EQ(tmux.waitForExit(), 0);
  const ToolRun exported = dbftool({"export", (dataDir() / "MILES.DBF").string()});
  EXPECT_NE(exported.output.find("Client visit again,1000,1100,JOB-22,CAR3"), std::string::npos)
      << exported.output;
}

}  // namespace
}  // namespace quillon::e2e
