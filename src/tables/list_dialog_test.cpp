/*
 * Runs the list dialog on scripted keys and checks how it closes, when it frees its source and
 * where it draws. The source sets a flag in its destructor, so the tests can see the moment it
 * goes without touching a freed object.
 */
#include "tables/list_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

// Three rows and a status text; reports its destruction.
class Totals : public ListSource {
 public:
  // The flag belongs to the test and must outlive the source, whose destructor writes to it.
  Totals(bool* destroyed, bool chosenNotices) : destroyed_(destroyed), chosen_(chosenNotices) {}
  ~Totals() override { *destroyed_ = true; }

  int32_t rowCount() const override { return 3; }
  const char* rowText(int32_t i) override {
    // Kept in a member so that the pointer stays good after the return; the next call replaces the
    // text.
    text_ = "Group " + std::to_string(i);
    return i >= 0 && i < 3 ? text_.c_str() : nullptr;
  }
  const char* statusText() override { return "Total: 3"; }
  bool takeChanged() override { return false; }
  bool wantsNotice(uint8_t kind) const override { return kind == listnotice::Chosen && chosen_; }

 private:
  bool* destroyed_;
  bool chosen_;
  std::string text_;
};

class ListDialogTest : public DialogTest {
 protected:
  Screen screen_;
};

TEST_F(ListDialogTest, EscOrEnterOnARowClosesItAndTheSourceGoesWithIt) {
  struct Case {
    const char* name;
    int16_t key;
    bool chosenNotices;
    bool closes;  // else the dialog reads on past the script
  } cases[] = {
      {"Esc", key::Esc, true, true},
      {"Enter on a row", key::Enter, true, true},
      {"Enter without chosen notices", key::Enter, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter runs on through all cases, so each one compares it with its own starting value.
    const int overruns = keys_.overruns();
    keys_.push(c.key);
    bool destroyed = false;
    {
      ListDialog dialog(&screen_, 10, 30, new Totals(&destroyed, c.chosenNotices), "Totals");
      ASSERT_NE(dialog.list(), nullptr);
      // Cancel is expected in all three cases, so the result cannot show whether the key closed
      // the dialog; the overrun count below does.
      EXPECT_EQ(dialog.run(), cmd::Cancel);
      EXPECT_FALSE(destroyed) << "the list window holds it while the dialog stands";
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(keys_.overruns() == overruns, c.closes);
  }
}

TEST_F(ListDialogTest, TheListFillsTheDialogCentredOnTheOwner) {
  bool destroyed = false;
  keys_.push(key::Esc);
  ListDialog(&screen_, 10, 30, new Totals(&destroyed, true), "Totals").run();
  ASSERT_FALSE(snapshots_.snapshots.empty());
  const DisplaySnapshot& s = snapshots_.snapshots.back();
  int top = 0, left = 0;
  ASSERT_TRUE(s.find("\xC9", top, left));  // the frame's top left corner
  // On the 25 by 80 screen, (25 - 10) / 2 gives row 7 and (80 - 30) / 2 gives column 25.
  EXPECT_EQ(top, 7);
  EXPECT_EQ(left, 25);
  int row = 0, column = 0;
  ASSERT_TRUE(s.find("Totals", row, column));
  EXPECT_EQ(row, top) << "the title in the top frame line";
  ASSERT_TRUE(s.find("Total: 3", row, column));
  EXPECT_EQ(row, top + 9) << "the status in the bottom frame line";
  EXPECT_TRUE(s.contains("Group 2"));
}

}  // namespace
}  // namespace quillon
