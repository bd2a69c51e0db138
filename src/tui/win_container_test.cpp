/*
 * Checks how a container orders, focuses, paints, messages and deletes its children. Probe windows
 * write what happens to them into a shared log, so tests can compare the order of paints, messages
 * and deletions as well as the final state. Most set-ups use three children, A, B and C, where C
 * is the newest and therefore current, either directly on the screen or inside a holder window one
 * level down. Messages enter at the screen, so the nested tests also cover the way down to the
 * focused child and back up.
 */
#include "tui/win_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/headless_test.h"
#include "tui/screen.h"
#include "tui/test_windows.h"

namespace quillon {
namespace {

class WinContainerTest : public HeadlessTest {
 protected:
  // Three children A, B, C of `holder`, created in this order.
  void makeThree(WinContainer* holder) {
    // The children cover rows 0 to 2, 4 to 6 and 8 to 10, so none overlaps another. The container
    // owns them; the pointers kept here only observe.
    a_ = new ProbeWindow("A", &log_, holder, 3, 10, 0, 0);
    b_ = new ProbeWindow("B", &log_, holder, 3, 10, 4, 0);
    c_ = new ProbeWindow("C", &log_, holder, 3, 10, 8, 0);
  }
  bool send(WinContainer& to, int16_t k) {
    KeyBMsg m(k, nullptr, true);
    return to.handleMessage(m);
  }

  // Declared before screen_, so it is destroyed after it: children that the screen deletes at the
  // end can still write to the log.
  std::vector<std::string> log_;
  Screen screen_;
  ProbeWindow* a_ = nullptr;
  ProbeWindow* b_ = nullptr;
  ProbeWindow* c_ = nullptr;
};

TEST_F(WinContainerTest, RingOrderAndTheCurrentChild) {
  makeThree(&screen_);
  EXPECT_EQ(screen_.currentChild(), c_);
  EXPECT_EQ(screen_.childCount(), 3);
  // next: each to the one created before it, the oldest to the newest.
  EXPECT_EQ(c_->next(), b_);
  EXPECT_EQ(b_->next(), a_);
  EXPECT_EQ(a_->next(), c_);
  // previous: creation order.
  EXPECT_EQ(a_->previous(), b_);
  EXPECT_EQ(b_->previous(), c_);
  EXPECT_EQ(c_->previous(), a_);
  // Only the newest child holds the focus.
  EXPECT_TRUE(c_->isActive());
  EXPECT_FALSE(a_->isActive());
  EXPECT_FALSE(b_->isActive());
}

TEST_F(WinContainerTest, TabAndShiftTabClimbToTheContainerThatHasChildren) {
  // The holder is a local object whose parent is the fixture's screen, so it is destroyed at the
  // end of the test, before the screen.
  Window holder(&screen_, 20, 40, 0, 0);
  makeThree(&holder);
  struct Step {
    int16_t key;
    const char* current;
  };
  // C is current at the start. The first Tab therefore wraps from the newest child to the oldest,
  // and the last ShiftTab goes from A back to C.
  const Step steps[] = {{key::Tab, "A"}, {key::Tab, "B"}, {key::Tab, "C"},
                        {key::ShiftTab, "B"}, {key::ShiftTab, "A"}, {key::ShiftTab, "C"}};
  for (const Step& s : steps) {
    EXPECT_TRUE(send(screen_, s.key));
    auto* current = static_cast<ProbeWindow*>(holder.currentChild());
    EXPECT_EQ(current->name(), s.current);
    EXPECT_TRUE(current->isActive());
  }
  // Adding the three flags shows that cycling has left exactly one child active, not merely that
  // the current one is.
  EXPECT_EQ(static_cast<int>(a_->isActive()) + b_->isActive() + c_->isActive(), 1);
}

TEST_F(WinContainerTest, F7AndF8CycleOnlyWhenNoWindowBelowTookTheKey) {
  makeThree(&screen_);
  EXPECT_TRUE(send(screen_, key::F8));
  EXPECT_EQ(screen_.currentChild(), a_);
  EXPECT_TRUE(send(screen_, key::F7));
  EXPECT_EQ(screen_.currentChild(), c_);

  // The handler takes F8 only, so the key stops at C and does not reach the screen, which would
  // otherwise have cycled to A.
  c_->setHandler([](ProbeWindow&, Msg& m) {
    return m.isA("KeyBMsg") && static_cast<KeyBMsg&>(m).key() == key::F8;
  });
  EXPECT_TRUE(send(screen_, key::F8));
  EXPECT_EQ(screen_.currentChild(), c_);  // C took it
}

TEST_F(WinContainerTest, CycleFocusWithOneOrNoChild) {
  EXPECT_FALSE(screen_.cycleFocus(+1));
  ProbeWindow only("only", &log_, &screen_);
  EXPECT_FALSE(screen_.cycleFocus(+1));
  EXPECT_FALSE(screen_.cycleFocus(-1));
  EXPECT_EQ(screen_.currentChild(), &only);
  EXPECT_TRUE(only.isActive());
}

// The walk starts at C's next, which is B, then visits A and ends with C.
TEST_F(WinContainerTest, PaintOrderEndsWithTheCurrentChild) {
  makeThree(&screen_);
  log_.clear();
  screen_.paint();
  EXPECT_EQ(log_, (std::vector<std::string>{"B:paint", "A:paint", "C:paint"}));
}

// The successor is the removed child's previous: A for C, because the ring wraps, and C for B.
// Removing A while C is current does not move the focus.
TEST_F(WinContainerTest, RemovingChildren) {
  struct Case {
    const char* name;
    const char* focus;    // made current first
    const char* removed;
    const char* current;  // afterwards
  };
  const Case cases[] = {
      {"the current newest makes the oldest current", "C", "C", "A"},
      {"the current middle makes the newest current", "B", "B", "C"},
      {"a child that is not current leaves the focus", "C", "A", "C"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Window holder(&screen_, 20, 40, 0, 0);
    makeThree(&holder);
    auto byName = [&](const std::string& n) -> ProbeWindow* {
      return n == "A" ? a_ : n == "B" ? b_ : c_;
    };
    while (static_cast<ProbeWindow*>(holder.currentChild())->name() != t.focus) holder.cycleFocus(+1);
    ProbeWindow* removed = byName(t.removed);
    delete removed;  // the destructor unlinks it
    EXPECT_EQ(holder.childCount(), 2);
    // The pointer is dangling by now, which is acceptable only because contains compares addresses
    // without reading through it.
    EXPECT_FALSE(holder.contains(removed, false));
    auto* current = static_cast<ProbeWindow*>(holder.currentChild());
    EXPECT_EQ(current->name(), t.current);
    EXPECT_TRUE(current->isActive());
  }
}

TEST_F(WinContainerTest, RemoveChildMarksTheOthersDirtyAndIgnoresStrangers) {
  makeThree(&screen_);
  // Painting clears the dirty flags, so whatever is dirty later was marked by the removal.
  screen_.paint();
  ASSERT_FALSE(a_->isDirty());
  ASSERT_FALSE(b_->isDirty());
  // Unlinks without deleting. The window then has no owner in the ring, so the test deletes it
  // itself further down.
  screen_.removeChild(a_);
  EXPECT_TRUE(c_->isDirty());
  EXPECT_TRUE(b_->isDirty());
  screen_.paint();
  // The current child, in front: the ones behind it repaint its area too.
  screen_.removeChild(c_);
  EXPECT_TRUE(b_->isDirty());
  EXPECT_EQ(screen_.currentChild(), b_);
  delete c_;
  EXPECT_EQ(a_->next(), nullptr);

  Window other(nullptr, 1, 1, 0, 0);
  screen_.removeChild(&other);  // not a child: nothing
  EXPECT_EQ(screen_.childCount(), 1);
  delete a_;  // unlinked already; its destructor finds nothing to remove
}

TEST_F(WinContainerTest, AContainerDeletesItsChildren) {
  {
    // The inner scope ends the holder's life before the checks, so its destructor has already
    // filled the log.
    Window holder(&screen_, 20, 40, 0, 0);
    makeThree(&holder);
    new ProbeWindow("D", &log_, a_);  // a grandchild
  }
  EXPECT_EQ(screen_.childCount(), 0);
  // The current child each time: C, then its previous A (whose own child D
  // goes with it), then B.
  EXPECT_EQ(log_, (std::vector<std::string>{"C:deleted", "A:deleted", "D:deleted", "B:deleted"}));
}

// The current child is reached once by the walk round the ring and again when the screen's own
// handleMessage offers it the message first. With C taking it the count is 2; A, which is not
// current, adds one more and makes 3.
TEST_F(WinContainerTest, BroadcastCountsTheCurrentChildTwice) {
  // A list notification ends in handleData, which refuses it, so the container adds nothing to the
  // count itself.
  class ListNote : public Msg {
   public:
    ListNote() : Msg(msgkind::List, nullptr) {}
  };
  makeThree(&screen_);
  auto takeAll = [](ProbeWindow&, Msg&) { return true; };
  ListNote note;
  EXPECT_EQ(screen_.broadcast(note), 0);

  c_->setHandler(takeAll);  // the current child
  EXPECT_EQ(screen_.broadcast(note), 2);
  log_.clear();
  screen_.broadcast(note);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "C:msg"), 2);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "A:msg"), 1);

  a_->setHandler(takeAll);  // not current: counted once
  EXPECT_EQ(screen_.broadcast(note), 3);
}

TEST_F(WinContainerTest, SelectByIdMovesTheFocusAlongThePath) {
  Window holder(&screen_, 20, 40, 0, 0);
  makeThree(&holder);
  a_->setId(11);
  b_->setId(12);
  c_->setId(13);
  // Created after the holder, so it is the screen's current child and the search starts there,
  // away from the wanted elements.
  ProbeWindow other("other", &log_, &screen_, 2, 2, 22, 0);  // the screen's current child
  holder.setId(20);

  EXPECT_FALSE(screen_.selectById(99));  // nobody: once round, back where it began
  EXPECT_EQ(screen_.currentChild(), &other);
  EXPECT_EQ(holder.currentChild(), c_);

  // The screen tries other, then cycles to the holder, which tries C and A before it reaches B
  // with id 12.
  EXPECT_TRUE(screen_.selectById(12));
  EXPECT_EQ(screen_.currentChild(), &holder);
  EXPECT_EQ(holder.currentChild(), b_);
  EXPECT_TRUE(b_->isActive());
  EXPECT_FALSE(other.isActive());

  // The holder asks all its children before it compares its own id. That full round brings its
  // focus back to B.
  EXPECT_TRUE(screen_.selectById(20));  // the container's own id
  EXPECT_EQ(screen_.currentChild(), &holder);
  EXPECT_EQ(holder.currentChild(), b_);  // not cycled further
}

// The child covers rows 5 to 6 and columns 6 to 8, so 6, 8 is its last cell and 7, 6 lies just
// below it.
TEST_F(WinContainerTest, CloseCommandBlanksTheAreaAndDeletesTheChild) {
  auto* w = new ProbeWindow("W", &log_, &screen_, 2, 3, 5, 6);
  w->putString("abcdef");
  screen_.paint();
  ASSERT_EQ(display_.charAt(5, 6), 'a');
  // Blanks written by the close carry this attribute, which tells them apart from cells that were
  // blank all along and still have 0x07.
  screen_.setAttribute(0x0E);

  CommandMsg close(cmd::Close, w);
  EXPECT_TRUE(screen_.handleMessage(close));
  EXPECT_EQ(screen_.childCount(), 0);
  EXPECT_EQ(log_.back(), "W:deleted");
  EXPECT_EQ(screen_.cellAt(5, 6), makeCell(' ', 0x0E));
  EXPECT_EQ(screen_.cellAt(6, 8), makeCell(' ', 0x0E));
  EXPECT_EQ(screen_.cellAt(7, 6), makeCell(' ', 0x07));  // below the area
  display_.clearLog();
  // The screen has no children left, so the blanks have to come from its own cells.
  screen_.paint();
  EXPECT_EQ(display_.charAt(5, 6), ' ');  // the blanks reach the display
  EXPECT_EQ(display_.charAt(6, 8), ' ');
}

// The screen offers the command to its current child first, so the holder finds A in its own ring
// and deletes it, and the screen's ring keeps its one child.
TEST_F(WinContainerTest, CloseCommandReachesTheParentOfANestedWindow) {
  Window holder(&screen_, 20, 40, 0, 0);
  makeThree(&holder);
  CommandMsg close(cmd::Close, a_);
  EXPECT_TRUE(screen_.handleMessage(close));
  EXPECT_EQ(holder.childCount(), 2);
  EXPECT_EQ(screen_.childCount(), 1);

  // Belongs to no container, so no ring on the path contains it and the command is refused.
  Window stranger(nullptr, 1, 1, 0, 0);
  CommandMsg strange(cmd::Close, &stranger);
  EXPECT_FALSE(screen_.handleMessage(strange));
  CommandMsg noTarget(cmd::Close);
  EXPECT_FALSE(screen_.handleMessage(noTarget));
}

// Switching the screen's flag runs down the chain of current children: first the holder, then C.
TEST_F(WinContainerTest, ActiveFlagIsHandedDown) {
  Window holder(&screen_, 20, 40, 0, 0);
  makeThree(&holder);
  EXPECT_TRUE(holder.isActive());
  EXPECT_TRUE(c_->isActive());
  screen_.setActive(false);
  EXPECT_FALSE(holder.isActive());
  EXPECT_FALSE(c_->isActive());
  screen_.setActive(true);
  EXPECT_TRUE(c_->isActive());
}

// Window and Screen both derive from WinContainer but not from one another, so neither answers to
// the other's name.
TEST_F(WinContainerTest, ClassNames) {
  Window w(&screen_, 1, 1, 0, 0);
  for (const char* name : {"Window", "WinContainer", "TitledWindow", "WIN0", "RttiObject"}) {
    EXPECT_TRUE(w.isA(name)) << name;
  }
  EXPECT_FALSE(w.isA("Screen"));
  EXPECT_TRUE(screen_.isA("Screen"));
  EXPECT_TRUE(screen_.isA("WinContainer"));
  EXPECT_FALSE(screen_.isA("Window"));
}

}  // namespace
}  // namespace quillon
