/*
 * Tests the trip record against real tables and list files in the fixture's directory. They follow
 * a trip's life: the table layout it defines, the values SetAppend prepares, the checks of
 * ErrorText, the write with its unique tag, and the name lists that learn from a successful Save.
 * The order of steps matters in many of them: a record is bound with SetAppend or Attach before it
 * is filled, and list files are read back only after the last record sharing the list is gone.
 */
#include "apps/miles/mile_rec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <string>
#include <vector>

#include "apps/miles/miles_test_support.h"
#include "data/data_result.h"

namespace quillon {
namespace {

class MileRecTest : public testing::MilesTest {};

// The table the program creates is the reference engine's layout byte for
// byte (but for the day it was written).
TEST_F(MileRecTest, NewTableIsTheReferenceLayout) {
  Table* t = createTrips({}, "EMPTY_MILES.DBF");
  ASSERT_NE(t, nullptr);
  // Closed before the files are read, so the comparison sees what the engine leaves on disk.
  ASSERT_EQ(env_.close(t), kEngineOk);
  const std::string reference = std::string(QUILLON_FIXTURE_DIR) + "/layouts/empty/";
  for (const char* file : {"EMPTY_MILES.DBF", "EMPTY_MILES.CGP", "MILE3A.NTX", "MILE3B.NTX"}) {
    SCOPED_TRACE(file);
    std::string theirs;
    ASSERT_EQ(readFile(reference + file, &theirs), 0);
    std::string ours = fileText(file);
    ASSERT_EQ(ours.size(), theirs.size());
    // Bytes 1 to 3 of a DBF header hold the date of the last update, so the reference's are copied
    // over ours. The other three files have no such exception and must match in full.
    if (std::string(file) == "EMPTY_MILES.DBF") ours.replace(1, 3, theirs, 1, 3);
    EXPECT_TRUE(ours == theirs);
  }
  EXPECT_EQ(MileRec::OdometerTagName("MILES"), "MILE3A");
  EXPECT_EQ(MileRec::UniqueTagName("MILES"), "MILE3B");
  // A longer alias is cut: TRUCKLOG gives TRUC, then field number 3 and the letter B.
  EXPECT_EQ(MileRec::UniqueTagName("TRUCKLOG"), "TRUC3B");
}

TEST_F(MileRecTest, ANewTripIsDatedTodayWithEmptyValues) {
  Table* t = createTrips();
  ASSERT_NE(t, nullptr);
  MileRec r;
  // Filled with other values first, so the checks below show that SetAppend really clears what the
  // record held.
  fill(r, {"19990105", "CAR3", 450, 599, "JOB-17", "Job site"});
  ASSERT_EQ(r.SetAppend(t), 0);
  EXPECT_EQ(r.RecordNumber(), 0);
  char date[9] = {};
  r.date.GetString(date, sizeof date);
  // The expected day is a constant, so this relies on the fixture holding the clock at 13 May
  // 2024.
  EXPECT_STREQ(date, "20240513");
  EXPECT_EQ(r.Vehicle(), "");
  EXPECT_EQ(r.ChargeCode(), "");
  EXPECT_EQ(r.odBeg.Value(), 0);
  EXPECT_EQ(r.odEnd.Value(), 0);
  EXPECT_TRUE(r.IsChanged());
  EXPECT_TRUE(r.isA("MileRec"));
  EXPECT_TRUE(r.isA("DbObject"));
  ASSERT_EQ(r.Fields().size(), 6u);
  // Fields() counts from 0 and field numbers from 1, and both have to run in the same order.
  for (int16_t n = 1; n <= 6; ++n) EXPECT_EQ(r.Fields()[n - 1]->fieldNumber(), n);
}

// ErrorText on a table holding CAR3 450-599 (record 1) and VAN1 12000-12067
// (record 2).
TEST_F(MileRecTest, ErrorTextInItsOrder) {
  constexpr const char* kDistance = "Distance traveled must be greater than 0";
  constexpr const char* kUnique = "Beginning Odometer reading must be unique";
  constexpr const char* kRange = "Odometer reading must be from 0 to 999999";
  // kNone means that ErrorText must leave the caller's id as it was.
  enum class Focus { kNone, kBegin, kEnd };
  struct Case {
    const char* what;
    int32_t record;  // 0: a new trip; else the record edited
    testing::Trip trip;  // the values typed (record > 0: only those that differ change)
    bool withoutUniqueTag;
    const char* message;  // null: accepted
    Focus focus;
  };
  // The trips refused for range have a positive distance, such as 1000100 - 1000000 = 100, so only
  // the range check can refuse them. The missing tag refuses a new trip at 600, yet both edits of
  // record 1 pass without it: vehicle and start are unchanged, so no lookup is made. Moving record
  // 2 to CAR3 at 450 meets the key of record 1, although its distance, 12067 - 450 = 11617, is
  // fine. TRUCK2 at 123456 gives a key without a single blank, which record 3 already holds.
  const Case cases[] = {
      {"end equal to start", 0, {"20240101", "CAR3", 700, 700}, false, kDistance, Focus::kBegin},
      {"end below start", 0, {"20240101", "CAR3", 800, 700}, false, kDistance, Focus::kBegin},
      {"a new trip", 0, {"20240101", "CAR3", 600, 700}, false, nullptr, Focus::kNone},
      {"same start, same vehicle", 0, {"20240101", "CAR3", 450, 500}, false, kUnique,
       Focus::kBegin},
      {"same start in other case", 0, {"20240101", "car3", 450, 500}, false, kUnique,
       Focus::kBegin},
      {"same start, other vehicle", 0, {"20240101", "VAN1", 450, 500}, false, nullptr,
       Focus::kNone},
      {"unique tag missing", 0, {"20240101", "CAR3", 600, 700}, true, kUnique, Focus::kBegin},
      {"unchanged edit", 1, {"19990105", "CAR3", 450, 599}, true, nullptr, Focus::kNone},
      {"edit of the end only", 1, {"19990105", "CAR3", 450, 650}, true, nullptr, Focus::kNone},
      {"edit to its own start", 2, {"19990105", "VAN1", 12000, 12067}, false, nullptr,
       Focus::kNone},
      {"edit to another's start", 2, {"19990105", "CAR3", 450, 12067}, false, kUnique,
       Focus::kBegin},
      {"start beyond 6 digits", 0, {"20240101", "CAR3", 1000000, 1000100}, false, kRange,
       Focus::kBegin},
      {"end beyond 6 digits", 0, {"20240101", "CAR3", 999000, 1000100}, false, kRange,
       Focus::kEnd},
      {"end beyond 32 bits, clamped", 0, {"20240101", "CAR3", 10, INT32_MAX}, false, kRange,
       Focus::kEnd},
      {"negative start", 0, {"20240101", "CAR3", -5, 10}, false, kRange, Focus::kBegin},
      {"largest readings", 0, {"20240101", "CAR3", 999998, 999999}, false, nullptr, Focus::kNone},
      {"six-digit start taken", 0, {"20240101", "TRUCK2", 123456, 123500}, false, kUnique,
       Focus::kBegin},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The directory goes at the end of the loop body, so the table in it has to be closed before
    // then. A fresh one gives each case its own tables and tags.
    TemporaryDirectory caseDir("quillon_miles_case");
    const std::string file = caseDir / ("MILES" + std::to_string(n++) + ".DBF");
    std::vector<std::string> without;
    if (c.withoutUniqueTag) without.push_back("MILE3B");
    Table* t = createTrips(without, file);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(addTrip(t, {"19990105", "CAR3", 450, 599}), 1);
    ASSERT_EQ(addTrip(t, {"19990105", "VAN1", 12000, 12067}), 2);
    ASSERT_EQ(addTrip(t, {"19990106", "TRUCK2", 123456, 123460}), 3);
    // The lookup needs the other tag, MILE3B. With MILE3A selected beforehand, a selection that
    // was not put back would show.
    Tag* order = t->tag("MILE3A");
    t->select(order);

    MileRec r;
    if (c.record == 0) {
      ASSERT_EQ(r.SetAppend(t), 0);
    } else {
      // Attach reads the table's current record, so the table has to be moved there first.
      ASSERT_EQ(t->go(c.record), 0);
      ASSERT_EQ(r.Attach(t), 0);
    }
    fill(r, c.trip);
    // The value -7 marks the id as untouched; an accepted trip must leave it so.
    int16_t focus = -7;
    const char* message = r.ErrorText(&focus);
    EXPECT_STREQ(message, c.message);
    const int16_t expected = c.focus == Focus::kBegin ? r.odBeg.elementId()
                             : c.focus == Focus::kEnd ? r.odEnd.elementId()
                                                      : int16_t{-7};
    EXPECT_EQ(focus, expected);
    EXPECT_EQ(t->selected(), order) << "the selected tag was not restored";
    // A key that is not found is the normal outcome for a good trip and must leave no error code
    // behind in the environment.
    EXPECT_EQ(env_.errorCode(), 0);
    // The record is still bound to the table, so it gives up its unsaved values while the table is
    // open.
    r.Reload();
    env_.close(t);
  }
}

TEST_F(MileRecTest, AnUnboundTripIsRefusedByTheBaseCheck) {
  MileRec r;
  // The readings 1 and 1 would also fail the distance check, so the message shows that the base
  // check comes first.
  fill(r, {"20240101", "CAR3", 1, 1});
  int16_t focus = 0;
  EXPECT_STREQ(r.ErrorText(&focus), "Database error: table is invalid");
  EXPECT_EQ(focus, 3);
}

// The unique tag refuses what ErrorText lets through when two trips were
// prepared before either was saved.
TEST_F(MileRecTest, TheUniqueTagRefusesADuplicateWrite) {
  Table* t = createTrips();
  ASSERT_NE(t, nullptr);
  MileRec first, second;
  ASSERT_EQ(first.SetAppend(t), 0);
  ASSERT_EQ(second.SetAppend(t), 0);
  fill(first, {"20240101", "CAR3", 100, 200});
  fill(second, {"20240101", "CAR3", 100, 300});
  // The lookup sees only trips already in the table, and neither is there yet, so CAR3 at 100
  // looks free to both. The different ends, 200 and 300, play no part in the key. A null id
  // pointer is accepted here.
  EXPECT_EQ(first.ErrorText(nullptr), nullptr);
  EXPECT_EQ(second.ErrorText(nullptr), nullptr);
  EXPECT_EQ(first.Save(), 0);
  EXPECT_EQ(second.Save(), kUniqueRefused);
  // The refused write must not leave a record behind.
  EXPECT_EQ(t->recordCount(), 1);
}

TEST_F(MileRecTest, ASavedTripTeachesTheSharedLists) {
  Table* t = createTrips();
  ASSERT_NE(t, nullptr);
  // Deliberately out of alphabetical order: the list sorts itself, so the file's text later tells
  // whether it has been rewritten.
  writeFile("VEHLST.LST", "VAN1\r\nCAR3\r\n");
  auto work = std::make_unique<MileRec>(
      0, MileRec::OpenNameList(pathOf("ACCNTLST.LST").c_str(), MileRec::kChargeCodeCapacity),
      MileRec::OpenNameList(pathOf("VEHLST.LST").c_str(), MileRec::kVehicleCapacity));
  ASSERT_NE(work->vehicles(), nullptr);
  ASSERT_NE(work->chargeCodes(), nullptr);
  EXPECT_EQ(work->vehicles()->count(), 2);
  EXPECT_EQ(work->chargeCodes()->count(), 0);  // no file yet

  std::unique_ptr<MileRec> copy = work->SharingCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->vehicles(), work->vehicles());
  ASSERT_EQ(copy->SetAppend(t), 0);
  // Typed in small letters, but both fields hold capitals, so the lists learn BUS2 and JOB-17.
  fill(*copy, {"20240101", "bus2", 10, 20, "job-17"});
  ASSERT_EQ(copy->Save(), 0);
  EXPECT_STREQ(work->vehicles()->rowText(0), "BUS2");  // sorted in
  EXPECT_STREQ(work->chargeCodes()->rowText(0), "JOB-17");

  // Nothing learned from a save that wrote nothing or failed, or from a
  // value the list holds in another case.
  ASSERT_EQ(copy->Save(), kNothingToSave);
  std::unique_ptr<MileRec> other = work->SharingCopy();
  ASSERT_EQ(other->SetAppend(t), 0);
  fill(*other, {"20240101", "BUS2", 10, 30, "NEWCODE"});  // BUS2 started at 10 before
  EXPECT_EQ(other->Save(), kUniqueRefused);
  // Still only JOB-17: NEWCODE belonged to the refused trip.
  EXPECT_EQ(work->chargeCodes()->count(), 1);
  // Drops the refused trip's values before the same record is prepared for another.
  other->Reload();
  ASSERT_EQ(other->SetAppend(t), 0);
  fill(*other, {"20240101", "van1", 30, 40, "Job-17"});
  ASSERT_EQ(other->Save(), 0);
  // The two names from the file and BUS2 make three; van1 became VAN1, which was there already.
  EXPECT_EQ(work->vehicles()->count(), 3);
  EXPECT_EQ(work->chargeCodes()->count(), 1);

  // The lists are written when the last record holding them goes.
  work.reset();
  other.reset();
  EXPECT_EQ(fileText("VEHLST.LST"), "VAN1\r\nCAR3\r\n");
  copy.reset();
  EXPECT_EQ(fileText("VEHLST.LST"), "BUS2\r\nCAR3\r\nVAN1\r\n");
  EXPECT_EQ(fileText("ACCNTLST.LST"), "JOB-17\r\n");
}

TEST_F(MileRecTest, AFullListLearnsNothing) {
  Table* t = createTrips();
  ASSERT_NE(t, nullptr);
  std::string names;
  // V0 to V19, exactly the 20 names the list can hold.
  for (int i = 0; i < MileRec::kVehicleCapacity; ++i) names += "V" + std::to_string(i) + "\r\n";
  writeFile("VEHLST.LST", names);
  // There is no charge-code list here, so Save also has to cope with a null one.
  MileRec r(0, nullptr, MileRec::OpenNameList(pathOf("VEHLST.LST").c_str(),
                                              MileRec::kVehicleCapacity));
  ASSERT_EQ(r.vehicles()->count(), MileRec::kVehicleCapacity);
  ASSERT_EQ(r.SetAppend(t), 0);
  fill(r, {"20240101", "NEWCAR", 1, 2});
  EXPECT_EQ(r.Save(), 0);
  EXPECT_EQ(r.vehicles()->count(), MileRec::kVehicleCapacity);
  // A list that stays unmarked has nothing to write when it goes.
  EXPECT_FALSE(r.vehicles()->isDirty());
  EXPECT_EQ(t->recordCount(), 1) << "the trip itself is saved";
}

// A name-list file that is missing, unreadable or odd loads what it can.
TEST_F(MileRecTest, NameListFilesLoadWhatTheyCan) {
  // No name means no list at all, unlike a name whose file is missing, which gives an empty list.
  EXPECT_EQ(MileRec::OpenNameList(nullptr, 20), nullptr);
  EXPECT_EQ(MileRec::OpenNameList("", 20), nullptr);

  struct Case {
    const char* what;
    std::string text;  // the file; "<dir>" makes a directory of that name
    std::vector<std::string> entries;
  };
  // The NUL case passes its length, 7 + 6 + 4 = 17 bytes, because a plain literal would end at the
  // first NUL. A line stops at its NUL: the first leaves CA and the third leaves nothing, so it is
  // dropped. The 5000-letter line is cut to kMaxLine, its rest does not become a second entry, and
  // it sorts after VAN1. Blanks and tabs around a name are removed.
  const Case cases[] = {
      {"missing", "<none>", {}},
      {"a directory", "<dir>", {}},
      {"NUL bytes", std::string("CA\0R3\r\nVAN1\r\n\0X\r\n", 17), {"CA", "VAN1"}},
      {"a very long line", std::string(5000, 'X') + "\r\nVAN1\r\n",
       {"VAN1", std::string(NameList::kMaxLine, 'X')}},
      {"LF line ends, blanks", "  TRUCK2  \n\n\tCAR3\n", {"CAR3", "TRUCK2"}},
      {"no line end at the end", "VAN1\r\nCAR3", {"CAR3", "VAN1"}},
      {"more lines than room", "A\nB\nC\nD\n", {"A", "B", "C"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "LIST" + std::to_string(n++) + ".LST";
    if (c.text == "<dir>") {
      ASSERT_EQ(::mkdir(pathOf(name).c_str(), 0700), 0);
    } else if (c.text != "<none>") {
      writeFile(name, c.text);
    }
    // With a capacity of 3, the file of four lines keeps A, B and C.
    std::shared_ptr<NameList> list = MileRec::OpenNameList(pathOf(name).c_str(), 3);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> got;
    for (int32_t i = 0; i < list->rowCount(); ++i) got.emplace_back(list->rowText(i));
    EXPECT_EQ(got, c.entries);
    // A save that cannot write the file is silent.
    list->clear();
    list->add("NEW");
    EXPECT_NO_FATAL_FAILURE(list.reset());
  }
  EXPECT_EQ(fileText("LIST0.LST"), "NEW\r\n") << "a missing file is created by the save";
}

// Pure text work, so no table or fixture is needed. Both parts have a fixed width, which makes 12
// characters: CAR3, two blanks of its own, three blanks of the reading, then 450. LONGNAME is cut
// to LONGNA. Blanks sort before digits, so for one vehicle the keys run in number order, with
// 98500 ahead of 123456.
TEST(MileRecKeyTest, UniqueKeyIsVehicleAndReadingInSixEach) {
  struct Case {
    const char* vehicle;
    int32_t reading;
    const char* key;  // as VEHID+STR(ODBEG,6,0) gives it
  } cases[] = {
      {"CAR3", 450, "CAR3     450"},  {"TRUCK2", 98500, "TRUCK2 98500"},
      {"", 7, "           7"},        {"LONGNAME", 1, "LONGNA     1"},
      {"CAR3", 999999, "CAR3  999999"}, {"VAN1", 123456, "VAN1  123456"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MileRec::UniqueKey(c.vehicle, c.reading), std::string(c.key)) << c.vehicle;
  }
}

}  // namespace
}  // namespace quillon
