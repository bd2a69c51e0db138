/*
 * Drives real dialogs on a headless screen: keys are queued first, run consumes them, and the
 * answer, the leftover keys and the photographed screen are checked afterwards. The cases cover
 * both button layouts, the keys that confirm or cancel, the initial highlight and lists without
 * rows.
 */
#include "tables/choice_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tables/name_list.h"
#include "tui/button.h"
#include "tui/choice_list.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

// The first character of each entry is a code that the list does not show; the null ends the
// array.
const char* const kPrintWhat[] = {"1Print selected item", "2Print current list", "3Third",
                                  nullptr};

class ChoiceDialogTest : public DialogTest {
 protected:
  Screen screen_;
};

TEST_F(ChoiceDialogTest, LayoutStacksTheButtonsInNarrowDialogs) {
  struct Place {
    int row, column;
  };
  struct Case {
    const char* name;
    int16_t rows, columns;
    int top, left;
    int listRows;
    Place ok, cancel;
  };
  // For 8 by 30 on the 80 by 25 screen: top (25 - 8) / 2 = 8, left (80 - 30) / 2 = 25, list 8 - 3
  // = 5 rows, Ok at column (30 - 20) / 2 = 5. The 22 and 21 column cases lie on either side of
  // kStackBelow.
  const Case cases[] = {
      {"Print What?", 8, 30, 8, 25, 5, {6, 5}, {6, 15}},
      {"22 columns: side by side", 10, 22, 7, 29, 7, {8, 1}, {8, 11}},
      {"21 columns: stacked", 10, 21, 7, 29, 6, {7, 6}, {8, 6}},
      {"narrow and tall", 14, 18, 5, 31, 10, {11, 5}, {12, 5}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Emptied for each case, so that front() below is a photograph of this dialog and not of an
    // earlier one.
    snapshots_.snapshots.clear();
    ChoiceDialog dialog(&screen_, t.rows, t.columns, new ChoiceList(kPrintWhat), "Print What?");
    EXPECT_EQ(dialog.top(), t.top);
    EXPECT_EQ(dialog.left(), t.left);
    ASSERT_NE(dialog.list(), nullptr);
    const Window::Area list = dialog.list()->area();
    EXPECT_EQ(list.top, 1);
    EXPECT_EQ(list.left, 1);
    EXPECT_EQ(list.bottom - list.top, t.listRows);
    EXPECT_EQ(list.right - list.left, t.columns - 2);
    // The list has the focus at first.
    EXPECT_EQ(dialog.currentChild(), dialog.list());

    keys_.push(key::Esc);
    EXPECT_EQ(dialog.run(), -1);
    ASSERT_FALSE(snapshots_.snapshots.empty());
    const DisplaySnapshot& s = snapshots_.snapshots.front();
    // Text of the first photograph from a place counted from the dialog's top left corner, to the
    // end of the screen row.
    const auto at = [&](int r, int c) {
      return s.rows[static_cast<size_t>(t.top + r)].substr(static_cast<size_t>(t.left + c));
    };
    EXPECT_EQ(at(0, 0).substr(0, 1), "\xC9");                // the dialog's double frame
    EXPECT_EQ(at(1, 1).substr(0, 1), "\xC9");                // the focused list's own
    // Thirteen characters fit even the narrowest case: 18 columns give a list 16 wide, with 14
    // inside its frame.
    EXPECT_EQ(at(2, 2).substr(0, 13), "Print selecte");  // the code is not shown
    // Buttons 8 wide: the brackets in the first and last column.
    EXPECT_EQ(at(t.ok.row, t.ok.column).substr(0, 8), "[  Ok  ]");
    EXPECT_EQ(at(t.cancel.row, t.cancel.column).substr(0, 8), "[Cancel]");
    EXPECT_TRUE(s.contains("Print What?"));
  }
}

TEST_F(ChoiceDialogTest, RunAnswersTheChosenRowOrMinusOne) {
  struct Case {
    const char* name;
    std::vector<int16_t> keys;
    int16_t expected;
  };
  // Tab goes from the list to Ok and then to Cancel, and the list keeps its highlight meanwhile,
  // so Down, Tab, Enter still answers row 1.
  const Case cases[] = {
      {"Enter on the first row", {key::Enter}, 0},
      {"Enter on the second row", {key::Down, key::Enter}, 1},
      {"Down stops at the last row", {key::Down, key::Down, key::Down, key::Enter}, 2},
      {"Ok button", {key::Down, key::Tab, key::Enter}, 1},
      {"Alt-O", {key::Down, key::alt('o')}, 1},
      {"Esc", {key::Down, key::Esc}, -1},
      {"Esc on a button", {key::Down, key::Tab, key::Esc}, -1},
      {"Cancel button", {key::Down, key::Tab, key::Tab, key::Enter}, -1},
      {"Alt-C", {key::Down, key::alt('c')}, -1},
  };
  // One width on each side of kStackBelow: the layout must not change what the keys do.
  for (int16_t columns : {30, 18}) {
    for (const Case& t : cases) {
      SCOPED_TRACE(std::string(t.name) + ", columns " + std::to_string(columns));
      ChoiceDialog dialog(&screen_, 10, columns, new ChoiceList(kPrintWhat), nullptr);
      for (int16_t k : t.keys) keys_.push(k);
      EXPECT_EQ(dialog.run(), t.expected);
      EXPECT_EQ(dialog.chosenRow(), t.expected);
      // Every key must have been used up by this run; the loop at the end drains what a failed
      // case left, so it cannot disturb the next.
      EXPECT_TRUE(keys_.empty());
      // Choosing confirmed once: no second Ok is left behind.
      EXPECT_TRUE(dialog.queue().empty());
      while (!keys_.empty()) keys_.readKey(false);
    }
  }
}

TEST_F(ChoiceDialogTest, TheInitialHighlightIsSettable) {
  // The sort selection: a fixed name list filled by row.
  auto* tags = new NameList(16);
  // Only rows 0 to 2 of the list made for 16 are filled. A highlight of 9 is expected to land on
  // row 2, so the unfilled rows do not count.
  tags->setAt(0, "UPPER(NAME)");
  tags->setAt(1, "DTOS(DATE)");
  tags->setAt(2, "VEHID+STR(ODBEG,6,0)");
  struct Case {
    int32_t highlight;
    int16_t shownRow;
  };
  // Holds a share for the whole test. Without it the first dialog would delete tags when it goes,
  // and the next would be given a dead pointer.
  ListSourceHolder keep(tags);  // shared by every dialog below
  for (const Case& t : {Case{1, 1}, Case{2, 2}, Case{9, 2}, Case{-1, 0}}) {
    SCOPED_TRACE(t.highlight);
    snapshots_.snapshots.clear();
    ChoiceDialog dialog(&screen_, 14, 32, tags, "Select sort expression");
    dialog.setSelection(t.highlight);
    keys_.push(key::Enter);
    EXPECT_EQ(dialog.run(), t.shownRow);
    // Shown highlighted before any key: the list's rows start two rows and
    // columns into the dialog.
    const DisplaySnapshot& s = snapshots_.snapshots.front();
    // Comparing two truth values checks both directions: the expected row is light blue and the
    // other two are not.
    for (int16_t row = 0; row < 3; ++row) {
      const uint8_t a = s.attributes[static_cast<size_t>(dialog.top() + 2 + row)]
                                    [static_cast<size_t>(dialog.left() + 2)];
      EXPECT_EQ(a == attr::LightBlue, row == t.shownRow) << row;
    }
  }
  // Each dialog has given back its share, which leaves the one held by keep.
  EXPECT_EQ(tags->referenceCount(), 1);
}

TEST_F(ChoiceDialogTest, AnEmptyListChoosesNothing) {
  static const char* const kNone[] = {nullptr};
  ChoiceDialog dialog(&screen_, 8, 30, new ChoiceList(kNone), "Nothing");
  keys_.push(key::Enter);  // declined by the empty list, dropped by the dialog
  keys_.push(key::Tab);
  keys_.push(key::Enter);  // Ok
  EXPECT_EQ(dialog.run(), -1);
  EXPECT_TRUE(keys_.empty());

  // With no source at all, confirming still answers -1, as there is no row to read.
  ChoiceDialog sourceless(&screen_, 8, 30, nullptr, nullptr);
  keys_.push(key::alt('o'));
  EXPECT_EQ(sourceless.run(), -1);
}

}  // namespace
}  // namespace quillon
