// Date stamps against real tables: both set when a record is prepared, the
// update stamp moved only by a save that writes a change.
#include "data/dated_db_obj.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_result.h"
#include "data/record_test_support.h"
#include "platform/clock.h"

namespace quillon {
namespace {

using testing::RecordTest;
using testing::SampleRecord;

// The day set by a test is global, so the destructor takes it back; otherwise later tests would
// run on that date.
class DatedDbObjTest : public RecordTest {
 protected:
  ~DatedDbObjTest() override { setTodayOverride(""); }
};

// Two different days tell the stamps apart: the record is prepared on the first and edited on the
// second, so DATECRT must keep 20240105 while DATEUPDT moves to 20240210.
TEST_F(DatedDbObjTest, StampsFollowPreparationAndChangedSaves) {
  Table* t = createSample();
  ASSERT_NE(t, nullptr);
  setTodayOverride("20240105");
  SampleRecord r;
  ASSERT_EQ(r.SetAppend(t), 0);
  EXPECT_EQ(std::string(r.DateField(0).Bytes(), 8), "20240105");
  EXPECT_EQ(std::string(r.DateField(1).Bytes(), 8), "20240105");
  ASSERT_EQ(r.Save(), 0);

  setTodayOverride("20240210");
  SampleRecord later;
  ASSERT_EQ(t->go(1), kEngineOk);
  ASSERT_EQ(later.Attach(t), 0);
  EXPECT_EQ(later.Save(), kNothingToSave);
  EXPECT_EQ(column(t, 1, 3), "20240105") << "an unchanged save leaves DATEUPDT";

  ASSERT_EQ(later.name.SetString("Edited"), 0);
  ASSERT_EQ(later.Save(), 0);
  // Reopened so that the dates are read from the saved table and not from what was left in memory.
  t = reopen(t);
  EXPECT_EQ(column(t, 1, 2), "20240105") << "DATECRT only at preparation";
  EXPECT_EQ(column(t, 1, 3), "20240210");
}

TEST_F(DatedDbObjTest, FailedPreparationStampsNothing) {
  Table* t = createSample();
  ASSERT_NE(t, nullptr);
  // Under another alias the key's tag is not found, so SetAppend fails with kNoTag before it
  // reaches the stamps.
  t->setAlias("ELSE");
  setTodayOverride("20240105");
  SampleRecord r;
  EXPECT_EQ(r.SetAppend(t), kNoTag);
  EXPECT_EQ(std::string(r.DateField(0).Bytes(), 8), "        ");
  EXPECT_EQ(std::string(r.DateField(1).Bytes(), 8), "        ");
}

// Stamping twice on one day must not set the flag, or a save could write a record that nobody
// edited.
TEST_F(DatedDbObjTest, SetTodayTwiceLeavesTheFieldUnchanged) {
  setTodayOverride("19991231");
  DateDataField d(0, 6);
  d.SetToday();
  EXPECT_TRUE(d.IsChanged());
  d.ClearChanged();
  d.SetToday();
  EXPECT_FALSE(d.IsChanged());
  setTodayOverride("20000101");
  d.SetToday();
  EXPECT_TRUE(d.IsChanged());
  EXPECT_EQ(std::string(d.Bytes(), 8), "20000101");
}

}  // namespace
}  // namespace quillon
