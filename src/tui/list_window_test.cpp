/*
 * Runs list windows on a headless screen, inside a holder window that records the notices, and
 * feeds them from a source whose items, texts and flags the tests set directly. A typical test
 * creates a list, paints so that the due refresh selects the first item, then acts and compares
 * the selection, the top item, the drawn cells and the notices. Edits to the source stay invisible
 * until its changed flag is set and a paint follows, or until something else makes the list
 * redraw. A source is deleted by its last holder, which tests observe through a flag of their own.
 */
#include "tui/list_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/headless_test.h"
#include "tui/list_msg.h"
#include "tui/list_test_support.h"
#include "tui/screen.h"

namespace quillon {
namespace {

// A source of count items reading "Item <i>" unless texts gives one; it
// records which rows it was asked for and reports its destruction.
class TestSource : public ListSource {
 public:
  // The destructor writes through destroyed, so the flag must outlive the source. The fixture's
  // screen outlives the locals of a test, so a test that passes a flag has to see the source
  // deleted before it ends.
  explicit TestSource(int32_t items, bool* destroyed = nullptr)
      : count(items), destroyed_(destroyed) {}
  ~TestSource() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }

  int32_t rowCount() const override { return count; }
  const char* rowText(int32_t i) override {
    // Recorded before the range check, so a request beyond the end would show up in the tests too.
    asked.push_back(i);
    if (i < 0 || i >= count) return nullptr;
    if (static_cast<size_t>(i) < texts.size()) {
      // Only items that have an entry in texts lose their text; later items keep the generated
      // one.
      if (nullTexts) return nullptr;
      line_ = texts[static_cast<size_t>(i)];
    } else {
      line_ = "Item " + std::to_string(i);
    }
    return line_.c_str();
  }
  const char* statusText() override { return status.empty() ? nullptr : status.c_str(); }
  bool takeChanged() override {
    // Reading clears the flag, as takeChanged requires; a flag that stayed set would make the list
    // redraw at every paint.
    const bool was = changed;
    changed = false;
    return was;
  }
  bool wantsNotice(uint8_t kind) const override {
    return kind == listnotice::Chosen ? chosenNotices : movedNotices;
  }

  int32_t count;
  std::vector<std::string> texts;
  bool nullTexts = false;
  std::string status;
  // Starts set, but the first refresh takes it, so a second paint finds nothing to do.
  bool changed = true;
  bool movedNotices = true;
  bool chosenNotices = true;
  std::vector<int32_t> asked;

 private:
  bool* destroyed_;
  // Backs the pointer that rowText returns, so the next call overwrites the text of the one
  // before.
  std::string line_;
};

class ListWindowTest : public ListHolderTest {
 protected:
  // A list of 12 rows (10 usable) by 30 columns at (1, 2) in the holder.
  ListWindow* makeList(ListSource* source, const char* title = "Items") {
    // The frame takes one cell on each side, which leaves rows 1 to 10 and 28 columns; item texts
    // are cut to 27. A list starts at display row 1, column 2, so window column c is display
    // column c + 2.
    return new ListWindow(&holder_, 12, 30, 1, 2, source, title);
  }
};

// Follows a list from its initial state, with no selection and a refresh due, through the first
// paint. The selection moves from -1 to 0 there, and because the refresh was due the source is
// asked and one notice is sent.
TEST_F(ListWindowTest, FirstPaintSelectsTheFirstItemAndNotifies) {
  auto* source = new TestSource(25);
  ListWindow* list = makeList(source);
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_TRUE(list->refreshDue());
  EXPECT_EQ(source->referenceCount(), 1);

  screen_.paint();
  EXPECT_EQ(list->selectedIndex(), 0);
  EXPECT_FALSE(list->refreshDue());
  ASSERT_EQ(holder_.notices.size(), 1u);
  const RecordedNotice& n = holder_.notices[0];
  EXPECT_EQ(n.operation, listnotice::Moved);
  EXPECT_EQ(n.selected, 0);
  EXPECT_EQ(n.title, "Items");
  EXPECT_EQ(n.source, source);
  EXPECT_EQ(n.target, list);

  // Nothing changed: the next paint redraws nothing and says nothing.
  source->asked.clear();
  // The first refresh cleared both the due flag and the source's changed flag, so this paint must
  // not reach rowText at all.
  screen_.paint();
  EXPECT_TRUE(source->asked.empty());
  EXPECT_EQ(holder_.notices.size(), 1u);
}

// Drives each key through handleKey and checks the answer together with the selection, the scroll
// position, the highlighted row and the cursor. The checks run after declined keys as well, to
// show that these leave the list as it was.
TEST_F(ListWindowTest, KeysMoveScrollAndDeclineAtTheEnds) {
  struct Step {
    int16_t key;
    bool answer;
    int32_t selected, top;
  };
  struct Case {
    const char* name;
    int32_t count;
    int32_t start;  // selected with setSelection before the keys
    std::vector<Step> steps;
  };
  // A page is 10 items here. Starting at 50, the top is 50 - 10 + 1 = 41; Page Up selects 40,
  // which lies above it, so 40 becomes the top. Starting at 95, Page Down asks for 105, is clamped
  // to 99 and shows 90 on top. Up from 10 to 9 leaves the top at 1, because item 9 is still in
  // view.
  const Case cases[] = {
      {"3 items: Page Down clamps to the last, then is declined",
       3, 0, {{key::PageDown, true, 2, 0}, {key::PageDown, false, 2, 0}}},
      {"100 items: Page Down moves a page, Home goes back",
       100, 0, {{key::PageDown, true, 10, 1}, {key::Home, true, 0, 0}}},
      {"Up on the first item is declined", 100, 0, {{key::Up, false, 0, 0}}},
      {"Down on the last item is declined",
       3, 1, {{key::Down, true, 2, 0}, {key::Down, false, 2, 0}, {key::Up, true, 1, 0}}},
      {"Down below the last row scrolls by one",
       100, 9, {{key::Down, true, 10, 1}, {key::Up, true, 9, 1}}},
      {"Home from deep in the list shows the first page", 100, 50, {{key::Home, true, 0, 0}}},
      {"Page Up from deep in the list",
       100, 50, {{key::PageUp, true, 40, 40}, {key::PageUp, true, 30, 30}}},
      {"Page Up short of a page clamps to the first item",
       100, 3, {{key::PageUp, true, 0, 0}, {key::PageUp, false, 0, 0}}},
      {"Page Down near the end clamps to the last item",
       100, 95, {{key::PageDown, true, 99, 90}, {key::PageDown, false, 99, 90}}},
      {"Home on the first item is still taken", 5, 0, {{key::Home, true, 0, 0}}},
      {"End is never handled", 100, 10, {{key::End, false, 10, 1}}},
      {"keys of the surrounding window are declined", 100, 0,
       {{key::Tab, false, 0, 0},
        {key::ShiftTab, false, 0, 0},
        {key::Left, false, 0, 0},
        {key::Right, false, 0, 0},
        {key::F7, false, 0, 0},
        {key::Esc, false, 0, 0},
        {key::Insert, false, 0, 0},
        {'a', false, 0, 0}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ListWindow* list = makeList(new TestSource(t.count));
    screen_.paint();
    // Has no effect when start is 0, since the paint has already selected the first item.
    list->setSelection(t.start);
    for (const Step& s : t.steps) {
      SCOPED_TRACE(s.key);
      EXPECT_EQ(press(*list, s.key), s.answer);
      EXPECT_EQ(list->selectedIndex(), s.selected);
      EXPECT_EQ(list->topItem(), s.top);
      const std::vector<std::string> rows = shownRows(*list);
      EXPECT_EQ(rows[0], "Item " + std::to_string(s.top));
      // Highlighted rows are counted from the first usable row, so item 10 with item 1 on top is
      // row 9. Comparing the whole vector also shows that no other row kept the colour.
      EXPECT_EQ(highlightedRows(*list), std::vector<int>{s.selected - s.top});
      // Drawing the rows moves the cursor, so refreshRows has to bring it back to the selected row
      // at the end.
      EXPECT_EQ(list->cursorRow(), list->firstRow() + s.selected - s.top);
      EXPECT_EQ(list->cursorColumn(), list->firstColumn());
    }
    delete list;
  }
}

TEST_F(ListWindowTest, OnlyMovesThatHappenAreNotified) {
  ListWindow* list = makeList(new TestSource(100));
  screen_.paint();
  holder_.notices.clear();

  EXPECT_TRUE(press(*list, key::PageDown));
  EXPECT_FALSE(press(*list, key::End));
  EXPECT_TRUE(press(*list, key::Up));
  EXPECT_TRUE(press(*list, key::Home));
  EXPECT_FALSE(press(*list, key::Up));
  std::vector<int32_t> moved;
  for (const RecordedNotice& n : holder_.notices) {
    EXPECT_EQ(n.operation, listnotice::Moved);
    moved.push_back(n.selected);
  }
  // Page Down goes from 0 to 10, Up to 9 and Home to 0. End and the second Up are declined and
  // must add nothing.
  EXPECT_EQ(moved, (std::vector<int32_t>{10, 9, 0}));
}

// Enter arrives through handleKey and the command through handleMessage, yet both end in
// notifyChosen, so they must produce equal notices and leave the selection alone.
TEST_F(ListWindowTest, EnterAndCommand14ChooseTheSelectedItem) {
  auto* source = new TestSource(20);
  ListWindow* list = makeList(source, "Pick");
  screen_.paint();
  list->setSelection(4);
  holder_.notices.clear();

  EXPECT_TRUE(press(*list, key::Enter));
  EXPECT_TRUE(command(*list, cmd::Choose));
  ASSERT_EQ(holder_.notices.size(), 2u);
  for (const RecordedNotice& n : holder_.notices) {
    EXPECT_EQ(n.operation, listnotice::Chosen);
    EXPECT_EQ(n.selected, 4);
    EXPECT_EQ(n.title, "Pick");
    EXPECT_EQ(n.target, list);
  }
  EXPECT_EQ(list->selectedIndex(), 4);

  // A source that wants no notices: nothing is sent, Enter climbs on.
  source->chosenNotices = false;
  source->movedNotices = false;
  holder_.notices.clear();
  EXPECT_FALSE(press(*list, key::Enter));
  EXPECT_FALSE(command(*list, cmd::Choose));
  // Enter answers with the result of its notice, while Down answers true for the move whatever
  // notifyMoved returns.
  EXPECT_TRUE(press(*list, key::Down));  // still moves
  EXPECT_EQ(list->selectedIndex(), 5);
  EXPECT_TRUE(holder_.notices.empty());
}

// Checks the composed display rather than the window's own cells, so the coordinates include the
// list's offset of row 1 and column 2.
TEST_F(ListWindowTest, RowsFrameTitleAndColoursOnTheDisplay) {
  auto* source = new TestSource(3);
  source->status = "3 of 3";
  makeList(source, "Items");
  screen_.paint();

  // The list occupies display rows 1..12, columns 2..31; it has the focus.
  EXPECT_EQ(display_.charAt(1, 2), 0xC9);
  EXPECT_EQ(display_.charAt(1, 31), 0xBB);
  EXPECT_EQ(display_.charAt(12, 2), 0xC8);
  EXPECT_EQ(display_.charAt(5, 2), box::DoubleV);
  // Five characters centred in 30 columns start at window column (30 - 5) / 2 = 12, which is
  // display column 14. The six characters of the status text also start there.
  EXPECT_EQ(display_.rowText(1).substr(14, 5), "Items");
  EXPECT_EQ(display_.attributeAt(1, 14), attr::LightBlue);
  EXPECT_EQ(display_.rowText(12).substr(14, 6), "3 of 3");
  EXPECT_EQ(display_.attributeAt(12, 14), attr::Green);

  // The first usable row is display row 2, and its 28 usable columns hold the 6 characters of the
  // text followed by 22 blanks.
  EXPECT_EQ(display_.rowText(2).substr(3, 28), "Item 0" + std::string(22, ' '));
  EXPECT_EQ(display_.rowText(3).substr(3, 6), "Item 1");
  EXPECT_EQ(display_.rowText(4).substr(3, 6), "Item 2");
  EXPECT_EQ(display_.rowText(5).substr(3, 28), std::string(28, ' '));
  // The selected row is light blue across the whole usable width.
  for (int c = 3; c <= 30; ++c) {
    EXPECT_EQ(display_.attributeAt(2, c), attr::LightBlue) << c;
    EXPECT_EQ(display_.attributeAt(3, c), attr::LightGrey) << c;
  }
  int row = 0, column = 0;
  // The position is reported counting from 1, while charAt and attributeAt count from 0, hence the
  // + 1 in both checks.
  display_.position(row, column);
  EXPECT_EQ(row, 2 + 1);  // the cursor at the start of the selected row
  EXPECT_EQ(column, 3 + 1);
}

TEST_F(ListWindowTest, FrameIsDoubleWithTheFocusAndSingleWithout) {
  ListWindow* first = makeList(new TestSource(3), "A");
  // Occupies display rows 1 to 6 and columns 40 to 59, beside the first list, so the corners of
  // both frames can be read from one display.
  ListWindow* second = new ListWindow(&holder_, 6, 20, 1, 40, new TestSource(3), "B");
  screen_.paint();
  // The newest child has the focus.
  EXPECT_TRUE(second->isActive());
  EXPECT_EQ(display_.charAt(1, 40), 0xC9);
  EXPECT_EQ(display_.charAt(1, 2), 0xDA);
  EXPECT_EQ(display_.charAt(5, 2), box::SingleV);

  // By now no refresh is due and neither source reports a change, so the next paint does not
  // refresh the rows; the new frames have to come from setActive.
  ASSERT_TRUE(holder_.cycleFocus(+1));
  screen_.paint();
  EXPECT_TRUE(first->isActive());
  EXPECT_EQ(display_.charAt(1, 2), 0xC9);
  EXPECT_EQ(display_.charAt(12, 31), 0xBC);
  EXPECT_EQ(display_.charAt(1, 40), 0xDA);
  EXPECT_EQ(display_.charAt(6, 59), 0xD9);
  EXPECT_EQ(display_.charAt(3, 40), box::SingleV);
  // The titles stay.
  EXPECT_EQ(display_.charAt(1, 16), 'A');
  EXPECT_EQ(display_.charAt(1, 49), 'B');
}

TEST_F(ListWindowTest, StatusTextOnTheBottomFrameLine) {
  struct Case {
    const char* name;
    std::string status;
    int16_t column;    // where it starts
    size_t shown;      // how much of it is shown
  };
  // The list is 30 columns wide, so 16 characters leave 14 and start at column 7. With 29
  // characters the one free column halves to 0, and the text starts at the left edge even though
  // it is still centred.
  const Case cases[] = {
      {"short: centred", "12 of 40 records", 7, 16},
      {"odd room: centred rounding down", "abc", 13, 3},
      {"one shorter than the window", std::string(29, 's'), 0, 29},
      {"as wide as the window: from column 0", std::string(30, 'w'), 0, 30},
      {"wider: from column 0, cut", std::string(45, 'x'), 0, 30},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    auto* source = new TestSource(2);
    source->status = t.status;
    ListWindow* list = makeList(source);
    screen_.paint();
    const std::string bottom = rowOf(*list, 11);
    EXPECT_EQ(bottom.substr(static_cast<size_t>(t.column), t.shown), t.status.substr(0, t.shown));
    EXPECT_EQ(cellAttribute(list->cellAt(11, t.column)), attr::Green);
    // A text that starts at column 0 covers the left corner of the frame, so the corners and the
    // line beside the text are checked only when there is room before it.
    if (t.column > 0) {
      EXPECT_EQ(static_cast<uint8_t>(bottom[0]), 0xC8);
      EXPECT_EQ(static_cast<uint8_t>(bottom[29]), 0xBC);
      EXPECT_EQ(static_cast<uint8_t>(bottom[static_cast<size_t>(t.column) - 1]), box::DoubleH);
    }
    // Nothing spills into the rows above.
    EXPECT_EQ(static_cast<uint8_t>(rowOf(*list, 10)[0]), box::DoubleV);
    delete list;
  }
}

TEST_F(ListWindowTest, TextsAreCutToOneLessThanTheUsableWidthAtMost127) {
  struct Case {
    const char* name;
    int16_t columns;
    size_t length;  // of the item text
    size_t shown;
  };
  // The text width is the usable width less one: 30 columns give 28 usable and 27 for text, and 3
  // columns give 1 usable and none for text. With 140 columns the result would be 137, so the
  // limit of 127 applies and 11 usable columns stay blank.
  const Case cases[] = {
      {"fits", 30, 10, 10},
      {"exactly the text width", 30, 27, 27},
      {"longer: cut", 30, 60, 27},
      {"wide window: at most 127", 140, 300, 127},
      {"three columns leave no room", 3, 5, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    auto* source = new TestSource(2);
    std::string text;
    // Neighbouring letters differ, so a text drawn from the wrong offset would not match.
    for (size_t i = 0; i < t.length; ++i) text += static_cast<char>('a' + i % 26);
    source->texts = {text, text};
    // Lives on the stack and releases its source at the end of each pass. It is painted directly
    // and read from its own cells, so the case of 140 columns does not depend on the 80 columns of
    // the holder.
    ListWindow list(&holder_, 4, t.columns, 0, 0, source, nullptr);
    list.paint();
    for (int16_t r : {1, 2}) {
      const std::string row = rowOf(list, r);
      EXPECT_EQ(row.substr(1, t.shown), text.substr(0, t.shown));
      // The rest of the usable row is blank, and the frame is untouched.
      EXPECT_EQ(row.substr(1 + t.shown, static_cast<size_t>(t.columns) - 2 - t.shown),
                std::string(static_cast<size_t>(t.columns) - 2 - t.shown, ' '));
      EXPECT_EQ(static_cast<uint8_t>(row.back()), box::DoubleV);
    }
  }
}

TEST_F(ListWindowTest, MissingTextsAndLineFeedsStayOnTheirRow) {
  auto* source = new TestSource(3);
  // Gives texts to two of the three items; the third falls back to its generated text and shows
  // that the line feed did not push later rows down.
  source->texts = {"one\ntwo", "x"};
  ListWindow* list = makeList(source);
  screen_.paint();
  std::vector<std::string> rows = shownRows(*list);
  EXPECT_EQ(rows[0], "one\ntwo");
  EXPECT_EQ(rows[1], "x");
  EXPECT_EQ(rows[2], "Item 2");

  source->nullTexts = true;
  // Without this the paint would keep the old rows, since nullTexts alone tells the list nothing.
  source->changed = true;
  screen_.paint();
  rows = shownRows(*list);
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "Item 2");
  EXPECT_EQ(highlightedRows(*list), std::vector<int>{0});  // highlighted though empty
}

// In an empty list the selection stays at -1, which makes handleKey return before it looks at the
// key. Even Enter and Home are declined then, although Home is otherwise always taken.
TEST_F(ListWindowTest, AnEmptySourceDeclinesEveryKey) {
  auto* source = new TestSource(0);
  source->status = "0 of 0";
  ListWindow* list = makeList(source);
  screen_.paint();
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_EQ(list->topItem(), 0);
  for (const std::string& row : shownRows(*list)) EXPECT_EQ(row, "");
  EXPECT_TRUE(highlightedRows(*list).empty());
  EXPECT_EQ(rowOf(*list, 11).substr(12, 6), "0 of 0");
  // The first paint reports the empty selection.
  ASSERT_EQ(holder_.notices.size(), 1u);
  EXPECT_EQ(holder_.notices[0].selected, -1);

  for (int16_t k : {key::Enter, key::Up, key::Down, key::PageUp, key::PageDown, key::Home,
                    key::End, key::Tab, static_cast<int16_t>('a')}) {
    EXPECT_FALSE(press(*list, k)) << k;
  }
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_EQ(holder_.notices.size(), 1u);
  // Each visible row lies past the end and is cleared without asking the source for a text.
  EXPECT_TRUE(source->asked.empty());
}

// A null source must work everywhere a source is consulted: the count is zero, the frame has no
// status text and notify answers false. That is why no notice is recorded even though the first
// paint corrects the selection. Redraw is still answered, as it does not depend on a source.
TEST_F(ListWindowTest, NoSourceIsAnEmptyList) {
  ListWindow* list = makeList(nullptr, nullptr);
  screen_.paint();
  EXPECT_EQ(list->source(), nullptr);
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_FALSE(press(*list, key::Down));
  EXPECT_FALSE(command(*list, cmd::Choose));
  EXPECT_TRUE(command(*list, cmd::Redraw));
  EXPECT_TRUE(holder_.notices.empty());
}

TEST_F(ListWindowTest, SourceChangesArePickedUpAtThePaint) {
  auto* source = new TestSource(10);
  ListWindow* list = makeList(source);
  screen_.paint();
  list->setSelection(7);
  holder_.notices.clear();

  // New texts, same count: redrawn without a notice.
  source->texts = {"Changed"};
  source->changed = true;
  screen_.paint();
  EXPECT_EQ(shownRows(*list)[0], "Changed");
  EXPECT_EQ(list->selectedIndex(), 7);
  EXPECT_TRUE(holder_.notices.empty());

  // Fewer items than the selection: the last item is selected and the move
  // is reported.
  source->count = 4;
  source->changed = true;
  screen_.paint();
  EXPECT_EQ(list->selectedIndex(), 3);
  EXPECT_EQ(shownRows(*list),
            (std::vector<std::string>{"Changed", "Item 1", "Item 2", "Item 3", "", "", "", "", "",
                                      ""}));
  EXPECT_EQ(highlightedRows(*list), std::vector<int>{3});
  ASSERT_EQ(holder_.notices.size(), 1u);
  EXPECT_EQ(holder_.notices[0].operation, listnotice::Moved);
  EXPECT_EQ(holder_.notices[0].selected, 3);
  EXPECT_EQ(display_.rowText(5).substr(3, 6), "Item 3");
  EXPECT_EQ(display_.rowText(6).substr(3, 6), "      ");

  // A shrink that scrolled away: the selection comes back into view.
  source->count = 100;
  source->texts.clear();
  source->changed = true;
  screen_.paint();
  list->setSelection(95);
  // With item 95 selected the top was 86. Among 30 items the selection becomes 29, which lies
  // above that top and so becomes the new one; one item is shown and the nine rows below it are
  // blank.
  source->count = 30;
  source->changed = true;
  screen_.paint();
  EXPECT_EQ(list->selectedIndex(), 29);
  EXPECT_EQ(list->topItem(), 29);
  EXPECT_EQ(shownRows(*list)[0], "Item 29");
}

TEST_F(ListWindowTest, OnlyTheVisibleRowsAreAskedFor) {
  auto* source = new TestSource(100000);
  ListWindow* list = makeList(source);
  screen_.paint();
  // Builds the ten consecutive indexes that a full window asks for. Comparing whole vectors also
  // shows that each row is asked for once and from top to bottom.
  auto range = [](int32_t from) {
    std::vector<int32_t> v;
    for (int32_t i = from; i < from + 10; ++i) v.push_back(i);
    return v;
  };
  EXPECT_EQ(source->asked, range(0));

  source->asked.clear();
  EXPECT_TRUE(press(*list, key::PageDown));
  EXPECT_EQ(source->asked, range(1));

  source->asked.clear();
  list->setSelection(99999);
  EXPECT_EQ(source->asked, range(99990));
  EXPECT_EQ(shownRows(*list)[9], "Item 99999");

  source->asked.clear();
  // Item 99989 is one above the old top of 99990, so the window scrolls by a single row although
  // the selection moved by ten.
  EXPECT_TRUE(press(*list, key::PageUp));
  EXPECT_EQ(list->selectedIndex(), 99989);
  EXPECT_EQ(source->asked, range(99989));
}

TEST_F(ListWindowTest, SetSelectionMovesAndNotifiesOnlyOnAChange) {
  ListWindow* list = makeList(new TestSource(100));
  screen_.paint();
  holder_.notices.clear();

  list->setSelection(42);
  EXPECT_EQ(list->selectedIndex(), 42);
  // The selection lands on the last usable row: 42 - 10 + 1 = 33, which puts it on row 9.
  EXPECT_EQ(list->topItem(), 33);
  EXPECT_EQ(highlightedRows(*list), std::vector<int>{9});
  list->setSelection(42);
  list->setSelection(500);  // clamped to the last item
  EXPECT_EQ(list->selectedIndex(), 99);
  std::vector<int32_t> moved;
  for (const RecordedNotice& n : holder_.notices) moved.push_back(n.selected);
  // Three calls give two notices: repeating 42 returns early, and the notice for 500 carries the
  // clamped index.
  EXPECT_EQ(moved, (std::vector<int32_t>{42, 99}));
}

TEST_F(ListWindowTest, RedrawResetAndCloseCommands) {
  bool destroyed = false;
  auto* source = new TestSource(30, &destroyed);
  ListWindow* list = makeList(source);
  screen_.paint();
  list->setSelection(12);

  // 22 redraws from the source even when it reports no change.
  list->setSelection(0);
  source->texts = {"Fresh"};
  source->changed = false;
  // Editing texts draws nothing, so the old row is still there until the command arrives.
  EXPECT_EQ(shownRows(*list)[0], "Item 0");
  EXPECT_TRUE(command(holder_, cmd::Redraw));
  EXPECT_EQ(shownRows(*list)[0], "Fresh");

  // 23 forgets the selection; the next paint selects the first item and
  // reports it.
  list->setSelection(12);
  holder_.notices.clear();
  // Only the state is reset here; the selection and the notice come with the paint below.
  EXPECT_TRUE(command(holder_, cmd::ResetList));
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_EQ(list->topItem(), 0);
  EXPECT_TRUE(list->refreshDue());
  screen_.paint();
  EXPECT_EQ(list->selectedIndex(), 0);
  ASSERT_EQ(holder_.notices.size(), 1u);
  EXPECT_EQ(holder_.notices[0].selected, 0);

  // Other commands are not the list's.
  EXPECT_FALSE(command(*list, 17));

  // 5 closes it like any window, releasing the source.
  EXPECT_TRUE(command(holder_, cmd::Close, list));
  // The list was the only holder of its source, so both are gone and neither pointer may be used
  // from here on.
  EXPECT_EQ(holder_.childCount(), 0);
  EXPECT_TRUE(destroyed);
}

TEST_F(ListWindowTest, SharedSourcesAreDeletedByTheirLastHolder) {
  bool destroyed = false;
  auto* source = new TestSource(5, &destroyed);
  ListWindow* a = makeList(source, "A");
  ListWindow* b = new ListWindow(&holder_, 6, 20, 1, 40, source, "B");
  EXPECT_EQ(source->referenceCount(), 2);

  delete a;
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(source->referenceCount(), 1);
  screen_.paint();  // b still shows it
  EXPECT_EQ(shownRows(*b)[0], "Item 0");

  // Setting the same source again must not let it go.
  b->setSource(source, "B again");
  EXPECT_FALSE(destroyed);
  // The count went from 1 to 2 and back, because the holder acquires before it releases.
  EXPECT_EQ(source->referenceCount(), 1);
  EXPECT_STREQ(b->title(), "B again");
  // Setting a source resets the list even when it is the source already shown.
  EXPECT_EQ(b->selectedIndex(), -1);

  // Another source releases the old one.
  bool otherDestroyed = false;
  auto* other = new TestSource(2, &otherDestroyed);
  b->setSource(other, "Other");
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(other->referenceCount(), 1);

  // A holder outside the windows keeps a source alive after them.
  {
    // Stands in for an owner other than a window; when the block ends it is the last holder and
    // deletes the source.
    ListSourceHolder keep(other);
    EXPECT_EQ(other->referenceCount(), 2);
    delete b;
    EXPECT_FALSE(otherDestroyed);
    EXPECT_EQ(other->referenceCount(), 1);
  }
  EXPECT_TRUE(otherDestroyed);
}

// Replaces source and title from inside the notice, which is sent while the list is still
// painting. The window has let go of the old source by then, so only the holder inside notify
// keeps it alive for the rest of the handler.
TEST_F(ListWindowTest, ANoticeKeepsItsSourceAndTitleWhileAReceiverReplacesThem) {
  bool destroyed = false;
  auto* source = new TestSource(8, &destroyed);
  ListWindow* list = makeList(source);
  int32_t countSeen = -1;
  holder_.onNotice = [&](ListMsg& n) {
    // The replacement source sends a notice of its own at the second paint; without this check the
    // handler would replace it again.
    if (n.source() != source) return;
    list->setSource(new TestSource(3), "Replaced");
    countSeen = n.source()->rowCount();  // still the old source
    EXPECT_STREQ(n.title(), "Items");
    EXPECT_FALSE(destroyed);
  };
  screen_.paint();
  EXPECT_EQ(countSeen, 8);
  // Deleted as soon as the broadcast ended and notify gave up its reference.
  EXPECT_TRUE(destroyed);
  EXPECT_STREQ(list->title(), "Replaced");
  // The refresh requested by setSource during the first paint must still be due here; otherwise
  // the selection would stay at -1.
  screen_.paint();
  EXPECT_EQ(list->selectedIndex(), 0);
  EXPECT_EQ(list->source()->rowCount(), 3);
}

TEST(ListWindowIdentity, AnswersForItsClassAndBases) {
  // Needs neither parent, source nor title, as nothing is painted or sent.
  ListWindow list(nullptr, 5, 10, 0, 0, nullptr, nullptr);
  for (const char* name : {"ListWindow", "Window", "WinContainer", "TitledWindow", "WIN0"}) {
    EXPECT_TRUE(list.isA(name)) << name;
  }
  EXPECT_FALSE(list.isA("ModalDialog"));
  ListMsg m(listnotice::Moved, nullptr, nullptr, 3, &list);
  EXPECT_TRUE(m.isA("ListMsg"));
  EXPECT_TRUE(m.isA("Msg"));
  EXPECT_EQ(m.kind(), msgkind::List);
  EXPECT_EQ(m.target(), &list);
}

}  // namespace
}  // namespace quillon
