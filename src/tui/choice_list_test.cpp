/*
 * Checks a choice list both as a bare object and as the source of a list window. The windowed
 * tests build their window with makeList(), paint the screen, and then move the selection by key,
 * by index or by code. They compare the visible rows, the highlight, the selected index and the
 * notices that holder_ has collected. Painting comes before any selection or key press.
 */
#include "tui/choice_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/list_test_support.h"

namespace quillon {
namespace {

// The null pointer ends the array and is not an item, so the row count is 5.
const char* const kDestinations[] = {"1LPT1", "2LPT2", "3LPT3", "4LPT4", "5FILE", nullptr};

class ChoiceListTest : public ListHolderTest {
 protected:
  // The 9 x 20 window at row 2, column 5 has 7 text rows inside its frame; the first begins at
  // screen row 3, column 6.
  ListWindow* makeList(const char* const* strings) {
    return new ListWindow(&holder_, 9, 20, 2, 5, new ChoiceList(strings), "Print to");
  }
};

TEST_F(ChoiceListTest, RowsLeaveOutTheCode) {
  ChoiceList list(kDestinations);
  EXPECT_EQ(list.rowCount(), 5);
  const char* expected[] = {"LPT1", "LPT2", "LPT3", "LPT4", "FILE"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_STREQ(list.rowText(i), expected[i]) << i;
  EXPECT_EQ(list.rowText(5), nullptr);
  // Index 5 is the terminator's slot and -1 lies before the first item; both must give null rather
  // than read a string.
  EXPECT_EQ(list.rowText(-1), nullptr);
  EXPECT_EQ(list.statusText(), nullptr);
  // Changed once, for the first showing.
  EXPECT_TRUE(list.takeChanged());
  EXPECT_FALSE(list.takeChanged());
  EXPECT_TRUE(list.wantsNotice(listnotice::Chosen));
  EXPECT_FALSE(list.wantsNotice(listnotice::Moved));
  EXPECT_TRUE(list.isA("ChoiceList"));
  EXPECT_TRUE(list.isA("ListSource"));
  EXPECT_TRUE(list.isA("RttiObject"));

  ListWindow* window = makeList(kDestinations);
  screen_.paint();
  EXPECT_EQ(shownRows(*window), (std::vector<std::string>{"LPT1", "LPT2", "LPT3", "LPT4",
                                                          "FILE", "", ""}));
  EXPECT_EQ(display_.rowText(3).substr(6, 4), "LPT1");
  EXPECT_EQ(display_.attributeAt(3, 6), attr::LightBlue);
  // Item 4 sits four rows below item 0, at 3 + 4 = 7.
  EXPECT_EQ(display_.rowText(7).substr(6, 5), "FILE ");
}

TEST_F(ChoiceListTest, SelectByCode) {
  struct Case {
    char code;
    bool found;
    int32_t selected;
  };
  const Case cases[] = {
      {'5', true, 4},
      {'1', true, 0},
      {'3', true, 2},
      {'9', false, 1},  // the selection stays where it was
      {'L', false, 1},  // only the first character is a code
      {'\0', false, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.code);
    ListWindow* window = makeList(kDestinations);
    screen_.paint();
    // Index 1 has code '2', which no case looks for, so a hit shows as a move and a miss as 1
    // staying put.
    window->setSelection(1);
    auto* source = static_cast<ChoiceList*>(window->source());
    EXPECT_EQ(source->selectByCode(window, t.code), t.found);
    EXPECT_EQ(window->selectedIndex(), t.selected);
    EXPECT_EQ(highlightedRows(*window), std::vector<int>{t.selected});
    EXPECT_FALSE(source->selectByCode(nullptr, t.code));
    delete window;
  }
  ChoiceList none(nullptr);
  ListWindow* window = makeList(kDestinations);
  // Code '1' exists in the window's own list, but the search runs over the strings of none, which
  // has no items.
  EXPECT_FALSE(none.selectByCode(window, '1'));
}

TEST_F(ChoiceListTest, DuplicateCodesSelectTheFirst) {
  const char* const strings[] = {"aApple", "bBanana", "aAvocado", nullptr};
  ListWindow* window = makeList(strings);
  screen_.paint();
  // Starting on Banana makes the move to 0 visible; a search onward from the selection would find
  // Avocado at 2 instead.
  window->setSelection(1);
  EXPECT_TRUE(static_cast<ChoiceList*>(window->source())->selectByCode(window, 'a'));
  EXPECT_EQ(window->selectedIndex(), 0);
}

TEST_F(ChoiceListTest, OnlyChoosingIsReported) {
  ListWindow* window = makeList(kDestinations);
  screen_.paint();
  EXPECT_TRUE(press(*window, key::Down));
  EXPECT_TRUE(press(*window, key::PageDown));
  // Code '2' is item 1, so the selection is known whatever the two keys did, and Enter must report
  // 1.
  EXPECT_TRUE(static_cast<ChoiceList*>(window->source())->selectByCode(window, '2'));
  EXPECT_TRUE(holder_.notices.empty());  // nothing for the first paint or the moves

  EXPECT_TRUE(press(*window, key::Enter));
  ASSERT_EQ(holder_.notices.size(), 1u);
  EXPECT_EQ(holder_.notices[0].operation, listnotice::Chosen);
  EXPECT_EQ(holder_.notices[0].selected, 1);
  EXPECT_EQ(holder_.notices[0].title, "Print to");
  EXPECT_EQ(holder_.notices[0].source, window->source());
  EXPECT_EQ(holder_.notices[0].target, window);
}

TEST_F(ChoiceListTest, EmptyStringsAndEmptyArrays) {
  const char* const strings[] = {"", "xX", nullptr};
  ChoiceList list(strings);
  EXPECT_EQ(list.rowCount(), 2);
  EXPECT_STREQ(list.rowText(0), "");  // no code, nothing to show
  EXPECT_STREQ(list.rowText(1), "X");

  const char* const empty[] = {nullptr};
  // An array holding just its terminator and a null array must behave alike. The cast gives both
  // entries one type, which the braced list needs.
  for (const char* const* array : {empty, static_cast<const char* const*>(nullptr)}) {
    ListWindow* window = makeList(array);
    screen_.paint();
    EXPECT_EQ(window->source()->rowCount(), 0);
    EXPECT_EQ(window->selectedIndex(), -1);
    // With no item selected, Enter has nothing to report and is not taken.
    EXPECT_FALSE(press(*window, key::Enter));
    EXPECT_FALSE(static_cast<ChoiceList*>(window->source())->selectByCode(window, '1'));
    delete window;
  }
}

}  // namespace
}  // namespace quillon
