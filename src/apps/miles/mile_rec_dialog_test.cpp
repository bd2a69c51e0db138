/*
 * Checks the trip dialog from outside, first its layout and then a typed session. The layout test
 * builds the dialog with and without name lists and compares kind, place and size of the controls
 * met by cycling the focus. The typing test queues keys, runs the dialog on a new trip, and looks
 * at both the record and the table row it wrote.
 */
#include "apps/miles/mile_rec_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/miles/miles_test_support.h"
#include "tables/pick_or_enter_dialog.h"
#include "tui/button_group.h"
#include "tui/numeric_entry_field.h"
#include "tui/text_entry_field.h"

namespace quillon {
namespace {

class MileRecDialogTest : public testing::MilesTest {
 protected:
  // The dialog's controls in Tab order from the focused one; the focus
  // comes back to it.
  static std::vector<Window*> controls(MileRecDialog& d) {
    std::vector<Window*> out;
    // One step per child brings the focus full circle, so a caller can go on using the dialog as
    // if it had not been walked.
    for (int16_t n = d.childCount(); n > 0; --n) {
      out.push_back(d.currentChild());
      d.cycleFocus(+1);
    }
    return out;
  }

  Screen screen_;
};

TEST_F(MileRecDialogTest, LayoutWithAndWithoutNameLists) {
  struct Control {
    const char* kind;
    int top, left, rows, columns;
  };
  struct Case {
    const char* what;
    bool lists;
    MileRecDialog::Mode mode;
    const char* title;
    std::vector<Control> controls;  // in Tab order
  };
  // The date and the two readings look the same in both cases; only what follows them depends on
  // the lists and the mode.
  const std::vector<Control> common = {{"TextEntryField", 3, 2, 1, 12},
                                       {"NumericEntryField", 3, 16, 1, 7},
                                       {"NumericEntryField", 3, 24, 1, 7}};
  auto with = [&common](std::vector<Control> rest) {
    std::vector<Control> all = common;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  };
  const Case cases[] = {
      {"new, lists", true, MileRecDialog::Mode::kNew, "New Mileage Record",
       with({{"PickList", 3, 52, 7, 10},
             {"PickList", 3, 63, 7, 11},
             {"TextEntryField", 6, 2, 1, 40},
             {"ButtonGroup", 8, 29, 1, 18}})},
      {"edit, no lists", false, MileRecDialog::Mode::kEdit, "Edit Mileage Record",
       with({{"TextEntryField", 3, 52, 1, 10},
             {"TextEntryField", 3, 63, 1, 10},
             {"TextEntryField", 6, 2, 1, 40},
             {"ButtonGroup", 8, 24, 1, 28}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lists are present or both absent, so each case shows one form of the vehicle and
    // charge-code controls.
    MileRec record(0, c.lists ? std::make_shared<NameList>(120) : nullptr,
                   c.lists ? std::make_shared<NameList>(20) : nullptr);
    MileRecDialog dialog(&screen_, &record, c.mode);
    EXPECT_STREQ(dialog.title(), c.title);
    EXPECT_EQ(dialog.rows(), 11);
    EXPECT_EQ(dialog.columns(), 76);
    EXPECT_EQ(dialog.top(), 7);
    EXPECT_EQ(dialog.left(), 2);
    // From the date entry, where the cursor starts.
    const std::vector<Window*> got = controls(dialog);
    ASSERT_EQ(got.size(), c.controls.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      const Control& want = c.controls[i];
      EXPECT_TRUE(got[i]->isA(want.kind));
      // A test for TextEntryField alone might also accept a PickList, so the plain entry is shown
      // not to be one.
      if (std::string(want.kind) == "TextEntryField") {
        EXPECT_FALSE(got[i]->isA("PickList"));
      }
      EXPECT_EQ(got[i]->area().top, want.top);
      EXPECT_EQ(got[i]->area().left, want.left);
      EXPECT_EQ(got[i]->rows(), want.rows);
      EXPECT_EQ(got[i]->columns(), want.columns);
    }
    dialog.paint();
    // The text starts at column 2, so an offset of 14 is column 16 (Odometer), 50 is column 52
    // (Vehicle) and 61 is column 63 (ChrgCode).
    EXPECT_EQ(rowOf(dialog, 2).substr(2, 70),
              "Date:         Odometer:                           Vehicle:   ChrgCode:");
    EXPECT_EQ(rowOf(dialog, 5).substr(2, 12), "Destination:");
  }
}

// A reading is typed from the right, as a number; the entry refuses a
// seventh digit.
TEST_F(MileRecDialogTest, ReadingsAreTypedAsNumbers) {
  Table* t = createTrips();
  ASSERT_NE(t, nullptr);
  // Without name lists the vehicle control is a plain entry, so the typed text goes straight into
  // the field.
  MileRec record;
  ASSERT_EQ(record.SetAppend(t), 0);
  MileRecDialog dialog(&screen_, &record, MileRecDialog::Mode::kNew);
  // The keys are queued before run, which consumes them. The cursor starts in the date, so the
  // first Tab reaches ODBEG, the second ODEND and the third VEHID.
  keys_.push(key::Tab);
  keys_.type("450");
  keys_.push(key::Tab);
  keys_.type("1234567");  // the seventh digit is refused
  keys_.push(key::Tab);
  keys_.type("car3");
  keys_.push(key::alt('a'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  EXPECT_EQ(record.odBeg.Value(), 450);
  EXPECT_EQ(record.odEnd.Value(), 123456);
  // The row on disk shows what was saved: six digits fill the column exactly, and car3 is in
  // capitals and padded with two blanks to the width of six.
  EXPECT_EQ(column(t, 1, MileRec::kOdEnd), "123456");
  EXPECT_EQ(column(t, 1, MileRec::kVehicle), "CAR3  ");
}

}  // namespace
}  // namespace quillon
