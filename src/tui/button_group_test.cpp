/*
 * Checks how a button group shares keys and messages with the container around it. The tests build
 * real dialogs or screens with buttons inside a group, send keys to them, and then look at which
 * child is current or which command comes out. Many expectations rest on one rule: the newest
 * child starts with the focus.
 */
#include "tui/button_group.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/keys.h"
#include "tui/button.h"
#include "tui/modal_dialog.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

using ButtonGroupTest = DialogTest;

TEST_F(ButtonGroupTest, ArrowsFollowTheShape) {
  struct Case {
    const char* name;
    int16_t rows, columns;
    int16_t key;
    bool answer;
    int current;  // index of the current button afterwards (0 oldest)
  };
  // Three buttons; the newest (2) has the focus at the start.
  const Case cases[] = {
      {"row: right", 1, 30, key::Right, true, 0},
      {"row: left", 1, 30, key::Left, true, 1},
      {"row: down is declined", 1, 30, key::Down, false, 2},
      {"row: up is declined", 1, 30, key::Up, false, 2},
      {"column: down", 5, 3, key::Down, true, 0},
      {"column: up", 5, 3, key::Up, true, 1},
      {"column: right is declined", 5, 3, key::Right, false, 2},
      {"square: no arrows", 3, 3, key::Right, false, 2},
      {"square: no arrows either way", 3, 3, key::Down, false, 2},
      {"tab is declined", 1, 30, key::Tab, false, 2},
      {"shift-tab is declined", 1, 30, key::ShiftTab, false, 2},
      {"letters are declined", 1, 30, 'x', false, 2},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ModalDialog d(nullptr, 10, 40, 0, 0);
    auto* g = new ButtonGroup(&d, t.rows, t.columns, 1, 1);
    Button* b[3];
    for (int i = 0; i < 3; ++i) {
      const bool row = t.columns > t.rows;
      // A wide group gets its buttons side by side at columns 0, 3 and 6; a tall or square one
      // gets them stacked in rows 0, 1 and 2. Width 3 just holds "[x]".
      b[i] = new Button(static_cast<int16_t>(10 + i), g, 3, static_cast<int16_t>(row ? 0 : i),
                        static_cast<int16_t>(row ? 3 * i : 0), "x");
    }
    KeyBMsg m(t.key, nullptr, false);
    EXPECT_EQ(g->handleMessage(m), t.answer);
    // From button 2, forward wraps round to 0 and backward goes to 1; a declined key must leave
    // button 2 current.
    EXPECT_EQ(g->currentChild(), b[t.current]);
  }
}

TEST_F(ButtonGroupTest, Construction) {
  Screen screen;
  ButtonGroup g(&screen, 1, 20, 0, 0);
  EXPECT_EQ(g.attribute(), attr::LightGrey);
  EXPECT_EQ(cellAttribute(g.cellAt(0, 5)), attr::LightGrey);
  EXPECT_TRUE(g.isA("ButtonGroup"));
  EXPECT_TRUE(g.isA("Window"));
}

TEST_F(ButtonGroupTest, TabLeavesTheGroupArrowsStayInIt) {
  ModalDialog d(nullptr, 10, 40, 0, 0);
  auto* before = new Button(1, &d, 8, 1, 1, "Before");
  auto* g = new ButtonGroup(&d, 1, 30, 3, 1);
  auto* g1 = new Button(11, g, 8, 0, 0, "One");
  auto* g2 = new Button(12, g, 8, 0, 10, "Two");
  auto* after = new Button(2, &d, 8, 5, 1, "After");
  // "After" was created last and has the focus, so one step back reaches the group.
  d.cycleFocus(-1);  // the focus on the group, its newest button
  ASSERT_EQ(d.currentChild(), g);
  ASSERT_EQ(g->currentChild(), g2);
  struct Step {
    int16_t key;
    WIN0* dialogCurrent;
    WIN0* groupCurrent;
  };
  // The steps run in order on one dialog, each starting where the one before ended. The group
  // keeps g2 as its current button even while the dialog's focus is on another element, so coming
  // back by Shift-Tab finds it again.
  const Step steps[] = {
      {key::Right, g, g1},
      {key::Left, g, g2},
      {key::Tab, after, g2},      // from the group to the next element
      {key::ShiftTab, g, g2},
      {key::ShiftTab, before, g2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    KeyBMsg m(s.key, nullptr, false);
    d.handleMessage(m);
    EXPECT_EQ(d.currentChild(), s.dialogCurrent);
    EXPECT_EQ(g->currentChild(), s.groupCurrent);
  }
  EXPECT_FALSE(g1->isActive());
  EXPECT_TRUE(before->isActive());
}

// The button names its own parent, the group, as target when it posts. Finding the screen as
// target here shows that the group replaced it on the way.
TEST_F(ButtonGroupTest, AButtonInAGroupReportsToTheGroupsParent) {
  Screen screen;
  auto* g = new ButtonGroup(&screen, 1, 40, 0, 0);
  new Button(17, g, 8, 0, 0, "~N~ew");
  KeyBMsg enter(key::Enter, nullptr, true);
  ASSERT_TRUE(screen.handleMessage(enter));
  std::unique_ptr<Msg> m = screen.nextMessage();
  ASSERT_TRUE(m && m->isA("CommandMsg"));
  EXPECT_EQ(static_cast<CommandMsg&>(*m).command(), 17);
  EXPECT_EQ(m->target(), &screen);
}

TEST_F(ButtonGroupTest, GroupButtonsEndADialog) {
  ModalDialog d(nullptr, 10, 40, 0, 0);
  auto* g = new ButtonGroup(&d, 1, 30, 3, 1);
  new Button(cmd::Ok, g, 8, 0, 0, "~O~k");
  new Button(cmd::Cancel, g, 8, 0, 10, "~C~ancel");
  // Cancel is the newer button and has the focus, so Left is needed before Enter can choose Ok.
  keys_.push(key::Left);  // to Ok
  keys_.push(key::Enter);
  EXPECT_EQ(d.run(), cmd::Ok);
  ModalDialog e(nullptr, 10, 40, 0, 0);
  auto* h = new ButtonGroup(&e, 1, 30, 3, 1);
  new Button(cmd::Ok, h, 8, 0, 0, "~O~k");
  new Button(cmd::Cancel, h, 8, 0, 10, "~C~ancel");
  // No Enter follows in the key list: the press flag given at registration makes the hot key press
  // the button as well as select it.
  keys_.push(key::alt('c'));  // the hot key reaches the dialog through the group
  EXPECT_EQ(e.run(), cmd::Cancel);
  // Both runs must have used up their keys, with none left over from the first dialog.
  EXPECT_TRUE(keys_.empty());
}

}  // namespace
}  // namespace quillon
