#include "print/label_layout_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "print/label_format.h"
#include "print/label_test_support.h"
#include "tui/button.h"
#include "tui/entry_field.h"

namespace quillon {
namespace {

class LabelLayoutDialogTest : public testing::LabelTest {
 protected:
  // Zeta, Alpha and Mid, in record order (not name order).
  Table* threeFormats() {
    const std::string path = createFormats({{"Zeta", "1", "2", "30", "6", "2", "5", "T"},
                                            {"Alpha", "0", "0", "40", "9", "2", "7", "F"},
                                            {"Mid", "3", "3", "26", "8", "3", "8", "T"}});
    table_ = openFormatTable(env_, path.c_str());
    return table_;
  }
  // The name the last photograph shows in the dialog's name entry.
  std::string shownName() const {
    if (snapshots_.snapshots.empty()) return "<none>";
    std::string row = snapshots_.snapshots.back().rows[12].substr(7, 20);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }
  std::string column(int32_t record, int field) const {
    if (table_->go(record) != kEngineOk) return "<no record>";
    std::string s(table_->field(field)->text());
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  // Ok in a check's message (whose Cancel button has the focus at first).
  void answerOk() {
    press('o');
    press(key::Enter);
  }

  Table* table_ = nullptr;
  LabelFormat format_;
};

TEST_F(LabelLayoutDialogTest, LayoutAndFocusOnCancel) {
  ASSERT_NE(threeFormats(), nullptr);
  LabelLayoutDialog d(&screen_, table_, &format_);
  EXPECT_EQ(d.rows(), 7);
  EXPECT_EQ(d.columns(), 70);
  EXPECT_EQ(d.top(), 9);
  EXPECT_EQ(d.left(), 5);
  EXPECT_STREQ(d.title(), "Label Layout");
  const struct {
    int16_t row, column;
    const char* text;
  } texts[] = {{2, 2, "Format Name"}, {1, 24, "Offsets"}, {2, 24, "top"},  {2, 29, "left"},
               {1, 34, "Label Size"}, {2, 34, "horz"},    {2, 40, "vert"}, {1, 46, "Labels on page"},
               {2, 46, "horz"},       {2, 52, "vert"},    {2, 61, "Want FF"}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(rowOf(d, t.row).substr(static_cast<size_t>(t.column), std::strlen(t.text)), t.text);
    EXPECT_EQ(cellAttribute(d.cellAt(t.row, t.column)), attr::Green);
  }
  struct Placed {
    int16_t id, row, column, width;
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> controls;
  for (Window* w = d.currentChild(); w != nullptr;) {
    if (w->isA("DialogElement")) {
      controls.push_back({static_cast<DialogElement*>(w)->id(), w->area().top, w->area().left,
                          w->columns()});
    }
    w = w->previous();
    if (w == d.currentChild()) break;
  }
  // From Cancel on in Tab order: the buttons, then the entries (element
  // ids 201 to 208 for fields 1 to 8).
  const std::vector<Placed> expected = {
      {3, 5, 12, 8},    {7, 5, 30, 8},    {8, 5, 40, 8},    {16, 5, 50, 8},   {201, 3, 2, 21},
      {202, 3, 24, 4},  {203, 3, 29, 4},  {204, 3, 34, 4},  {205, 3, 40, 4},  {206, 3, 46, 3},
      {207, 3, 52, 3},  {208, 3, 61, 2},  {0, 5, 2, 8}};
  EXPECT_EQ(controls, expected);
}

TEST_F(LabelLayoutDialogTest, NextAndPrevMoveInRecordOrderAndStopAtTheEnds) {
  ASSERT_NE(threeFormats(), nullptr);
  LabelLayoutDialog d(&screen_, table_, &format_);
  const struct {
    int16_t key;
    const char* name;
  } steps[] = {{key::alt('p'), "Zeta"}, {key::alt('n'), "Alpha"}, {key::alt('n'), "Mid"},
               {key::alt('n'), "Mid"},  {key::alt('p'), "Alpha"}};
  for (const auto& s : steps) press(s.key);
  press(key::Esc);
  EXPECT_EQ(d.run(), cmd::Cancel);
  // A photograph before each key: the start, then after each step.
  ASSERT_EQ(snapshots_.snapshots.size(), 6u);
  std::vector<std::string> names;
  for (size_t i = 0; i < snapshots_.snapshots.size(); ++i) {
    std::string row = snapshots_.snapshots[i].rows[12].substr(7, 20);
    row.erase(row.find_last_not_of(' ') + 1);
    names.push_back(row);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Zeta", "Alpha", "Mid", "Mid", "Alpha"}));
  EXPECT_EQ(format_.Name(), "Alpha");
}

TEST_F(LabelLayoutDialogTest, OkChecksTheFormatAndWritesIt) {
  ASSERT_NE(threeFormats(), nullptr);
  LabelLayoutDialog d(&screen_, table_, &format_);
  // To LAB_WIDE: Tab from Cancel past Next, Prev, Add, the name, top and
  // left. 30 becomes 24, which is refused: Ok in the message.
  for (int i = 0; i < 7; ++i) press(key::Tab);
  press(key::Delete);
  press(key::Delete);
  type("24");
  press(key::alt('o'));
  answerOk();  // "Label size range 25 - 79 columns"
  // The typed values stay and the focus is on LAB_WIDE: 24 becomes 25.
  press(key::Delete);
  type("5");
  press(key::alt('o'));
  EXPECT_EQ(d.run(), cmd::Ok);
  EXPECT_TRUE(shown("Label size range 25 - 79 columns"));
  EXPECT_EQ(column(1, LabelFormat::kWidth), "25");
  EXPECT_EQ(format_.geometry().width, 25);
}

TEST_F(LabelLayoutDialogTest, CancelInACheckMessageCancelsTheDialog) {
  ASSERT_NE(threeFormats(), nullptr);
  for (const int16_t command : {cmd::Ok, cmd::Next}) {
    SCOPED_TRACE(command);
    LabelFormat format;
    LabelLayoutDialog d(&screen_, table_, &format);
    snapshots_.snapshots.clear();
    for (int i = 0; i < 8; ++i) press(key::Tab);  // LAB_HIGH
    press(key::Delete);
    type("3");
    press(command == cmd::Ok ? key::alt('o') : key::alt('n'));
    press(key::Enter);  // the message's Cancel
    EXPECT_EQ(d.run(), cmd::Cancel);
    EXPECT_TRUE(shown("Label size range 4 - 10 lines"));
    EXPECT_EQ(column(1, LabelFormat::kHeight), "6") << "nothing is written";
  }
}

TEST_F(LabelLayoutDialogTest, AFailedCheckOnNextDropsTheTypedValues) {
  ASSERT_NE(threeFormats(), nullptr);
  LabelLayoutDialog d(&screen_, table_, &format_);
  // Zeta with 9 labels of 30 across: too wide. Ok in the message reads
  // Zeta again, with the focus on LABS_HOR.
  for (int i = 0; i < 9; ++i) press(key::Tab);
  press(key::Delete);
  type("9");
  press(key::alt('n'));
  answerOk();
  press(key::Esc);
  EXPECT_EQ(d.run(), cmd::Cancel);
  EXPECT_TRUE(shown("Page would be too wide"));
  EXPECT_EQ(column(1, LabelFormat::kAcross), "2");
  const DisplaySnapshot& last = snapshots_.snapshots.back();
  EXPECT_EQ(last.rows[12].substr(7, 4), "Zeta") << "Next did not move";
  EXPECT_EQ(last.rows[12].substr(51, 2), " 2") << "the typed value is dropped";
  EXPECT_EQ(last.cursorRow, 12);
  EXPECT_GE(last.cursorColumn, 51);
  EXPECT_LE(last.cursorColumn, 53);

  // Two failures: both messages in order; the focus on the last one's
  // field (OFFS_LFT).
  snapshots_.snapshots.clear();
  LabelLayoutDialog again(&screen_, table_, &format_);
  for (int i = 0; i < 5; ++i) press(key::Tab);  // OFFS_TOP
  press(key::Delete);
  type("25");
  press(key::Tab);
  press(key::Delete);
  type("80");
  press(key::alt('o'));
  answerOk();
  answerOk();
  press(key::Esc);
  EXPECT_EQ(again.run(), cmd::Cancel);

  ASSERT_TRUE(shown("Top margin range 0 - 20 lines"));
  ASSERT_TRUE(shown("Left margin range 0 - 70 columns"));
  size_t top = 0, left = 0;
  for (size_t i = 0; i < snapshots_.snapshots.size(); ++i) {
    if (top == 0 && snapshots_.snapshots[i].contains("Top margin range")) top = i;
    if (left == 0 && snapshots_.snapshots[i].contains("Left margin range")) left = i;
  }
  EXPECT_LT(top, left);
  const DisplaySnapshot& after = snapshots_.snapshots.back();
  EXPECT_EQ(after.rows[12].substr(34, 3), " 80") << "Ok keeps the typed values";
  EXPECT_EQ(after.cursorRow, 12);
  EXPECT_GE(after.cursorColumn, 34);
  EXPECT_LE(after.cursorColumn, 37);
}

TEST_F(LabelLayoutDialogTest, AddAppendsABlankFormatAndAnEmptyTableGetsOneAtOnce) {
  ASSERT_NE(threeFormats(), nullptr);
  {
    LabelLayoutDialog d(&screen_, table_, &format_);
    press(key::alt('a'));
    type("Wide");  // the focus is on the name
    press(key::alt('o'));
    for (int i = 0; i < 4; ++i) answerOk();  // the blank numbers fail four checks
    press(key::Esc);
    EXPECT_EQ(d.run(), cmd::Cancel);
    EXPECT_EQ(table_->recordCount(), 4);
    EXPECT_EQ(column(4, LabelFormat::kName), "");
    EXPECT_TRUE(shown("Cannot have less than one row of labels per page"));
  }
  env_.close(table_);

  // An empty table: the dialog adds the first format itself, before any
  // key, and asks nothing about it.
  const std::string path = createFormats({}, "EMPTY.DBF");
  table_ = openFormatTable(env_, path.c_str());
  ASSERT_NE(table_, nullptr);
  snapshots_.snapshots.clear();
  LabelFormat fresh;
  LabelLayoutDialog d(&screen_, table_, &fresh);
  type("Mine");
  for (const char* number : {"1", "2", "30", "6", "2", "5"}) {
    press(key::Tab);
    type(number);
  }
  press(key::Tab);
  type("t");
  press(key::alt('o'));
  EXPECT_EQ(d.run(), cmd::Ok);
  EXPECT_FALSE(shown("Label size range"));
  ASSERT_EQ(table_->recordCount(), 1);
  EXPECT_EQ(column(1, LabelFormat::kName), "Mine");
  EXPECT_EQ(column(1, LabelFormat::kWidth), "30");
  EXPECT_EQ(column(1, LabelFormat::kFormFeed), "T");
}

}  // namespace
}  // namespace quillon
