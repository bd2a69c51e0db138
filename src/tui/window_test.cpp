/*
 * Checks windows nested in a Screen against a display that the tests can read back. The key rules
 * run as a table over a recording window, which shows both where the cursor ends and which edits
 * were called. The other tests build parent chains and follow origins, painted cells, messages and
 * hotkeys from the inner window up to the screen.
 */
#include "tui/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/headless_test.h"
#include "tui/screen.h"
#include "tui/test_windows.h"

namespace quillon {
namespace {

using WindowTest = HeadlessTest;

// Records the editing operations the key rules call.
class Editor : public Window {
 public:
  using Window::Window;
  // Forwards to the real edit, so the overwrite cases also see the cursor move.
  int16_t putChar(uint8_t c) override {
    calls.push_back("put:" + std::string(1, static_cast<char>(c)));
    return Window::putChar(c);
  }
  // Recorded only: 0 reports success and the cursor stays, which is why the insert case ends at
  // (1, 1).
  int16_t insertChar(uint8_t c) override {
    calls.push_back("insert:" + std::string(1, static_cast<char>(c)));
    return 0;
  }
  int16_t deleteChar() override {
    calls.push_back("delete");
    return deleteResult;
  }
  std::vector<std::string> calls;
  // Nonzero makes the Delete key come back untaken; Backspace ignores it.
  int16_t deleteResult = -1;
};

TEST_F(WindowTest, KeyRules) {
  struct Case {
    const char* name;
    int16_t row, column;
    int16_t key;
    bool insertMode;
    int16_t deleteResult;
    bool answer;
    int16_t toRow, toColumn;
    std::vector<std::string> calls;
  };
  // The targets follow from the 4 by 10 window made below, whose last row is 3 and last column 9.
  const Case cases[] = {
      {"up", 1, 2, key::Up, true, -1, true, 0, 2, {}},
      {"up at the top stays, still taken", 0, 2, key::Up, true, -1, true, 0, 2, {}},
      {"down", 1, 2, key::Down, true, -1, true, 2, 2, {}},
      {"down at the bottom", 3, 2, key::Down, true, -1, true, 3, 2, {}},
      {"left", 1, 2, key::Left, true, -1, true, 1, 1, {}},
      {"right", 1, 2, key::Right, true, -1, true, 1, 3, {}},
      {"right at the edge", 1, 9, key::Right, true, -1, true, 1, 9, {}},
      {"backspace moves and deletes", 1, 2, key::Backspace, true, -1, true, 1, 1, {"delete"}},
      {"backspace at the start does nothing", 1, 0, key::Backspace, true, 0, true, 1, 0, {}},
      {"home", 2, 5, key::Home, true, -1, true, 0, 0, {}},
      {"end", 2, 5, key::End, true, -1, true, 2, 9, {}},
      {"insert is taken", 1, 1, key::Insert, true, -1, true, 1, 1, {}},
      {"delete refused", 1, 1, key::Delete, true, -1, false, 1, 1, {"delete"}},
      {"delete done", 1, 1, key::Delete, true, 0, true, 1, 1, {"delete"}},
      {"typing inserts in insert mode", 1, 1, 'x', true, -1, true, 1, 1, {"insert:x"}},
      {"typing overwrites otherwise", 1, 1, 'x', false, -1, true, 1, 2, {"put:x"}},
      {"enter overwrites: a new line", 1, 4, key::Enter, false, -1, true, 2, 0, {"put:\n"}},
      {"space is printable", 1, 1, ' ', false, -1, true, 1, 2, {"put: "}},
      {"tilde is printable", 1, 1, '~', false, -1, true, 1, 2, {"put:~"}},
      {"DEL is not", 1, 1, 127, false, -1, false, 1, 1, {}},
      {"control characters are not", 1, 1, 31, false, -1, false, 1, 1, {}},
      {"function keys are not", 1, 1, key::F5, false, -1, false, 1, 1, {}},
      {"no key", 1, 1, key::None, false, -1, false, 1, 1, {}},
      {"tab without children climbs", 1, 1, key::Tab, false, -1, false, 1, 1, {}},
      {"shift-tab without children climbs", 1, 1, key::ShiftTab, false, -1, false, 1, 1, {}},
  };
  Screen screen;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Made anew for each case, so the recorded calls start empty; its destructor unlinks it from
    // the shared screen.
    Editor w(&screen, 4, 10, 2, 3);
    w.deleteResult = t.deleteResult;
    ASSERT_EQ(w.moveTo(t.row, t.column), 0);
    KeyBMsg m(t.key, nullptr, t.insertMode);
    EXPECT_EQ(w.handleKey(m), t.answer);
    EXPECT_EQ(w.cursorRow(), t.toRow);
    EXPECT_EQ(w.cursorColumn(), t.toColumn);
    EXPECT_EQ(w.calls, t.calls);
  }
}

TEST_F(WindowTest, HomeIsTheWindowCornerEvenWhenFramed) {
  Screen screen;
  Window w(&screen, 5, 10, 0, 0);
  // The frame turns row 0 and column 0 into border, so the move to (0, 0) is refused while
  // handleKey() still answers true.
  w.drawFrame(box::SingleH, box::SingleV);
  w.moveTo(2, 3);
  KeyBMsg home(key::Home, nullptr, true);
  EXPECT_TRUE(w.handleKey(home));
  EXPECT_EQ(w.cursorRow(), 2);  // (0, 0) is border: the cursor stays
  EXPECT_EQ(w.cursorColumn(), 3);
}

TEST_F(WindowTest, OriginsAndTheDisplayCursorAddUpThroughParents) {
  Screen screen;
  Window outer(&screen, 20, 60, 3, 5);
  // Declared after its parent, so it is destroyed first and unlinks itself; otherwise outer's
  // destructor would delete an object on the stack.
  Window inner(&outer, 5, 20, 2, 7);
  int16_t row = 0, column = 0;
  inner.getOrigin(row, column);
  // Rows 3 + 2 and columns 5 + 7, with the screen itself adding nothing.
  EXPECT_EQ(row, 5);
  EXPECT_EQ(column, 12);
  EXPECT_EQ(inner.root(), &screen);

  inner.moveTo(1, 4);
  int r = 0, c = 0;
  display_.position(r, c);
  // Moving the focused window's cursor has already moved the display's, before any paint.
  EXPECT_EQ(r, 5 + 1 + 1);
  EXPECT_EQ(c, 12 + 4 + 1);

  // Painting leaves the cursor on the focused leaf.
  display_.setPosition(1, 1);
  screen.paint();
  display_.position(r, c);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(c, 17);
}

TEST_F(WindowTest, PaintCopiesIntoTheParentOnlyWhenChanged) {
  Screen screen;
  Window outer(&screen, 10, 30, 1, 2);
  Window inner(&outer, 2, 5, 3, 4);
  inner.putString("hi");
  screen.paint();
  EXPECT_FALSE(inner.isDirty());
  EXPECT_FALSE(outer.isDirty());
  EXPECT_EQ(outer.cellAt(3, 4), makeCell('h', 7));
  // Outer lies at (1, 2), so its cell (3, 4) is the screen's (4, 6).
  EXPECT_EQ(screen.cellAt(4, 6), makeCell('h', 7));
  // Here the display counts from 0, unlike position().
  EXPECT_EQ(display_.charAt(4, 7), 'i');

  // Something drawn straight into the parent's buffer stays until the child
  // changes again: a clean child is not copied.
  outer.writeAt(3, 4, "X", 7);
  screen.paint();
  EXPECT_EQ(display_.charAt(4, 6), 'X');
  // Marking the child dirty is enough to bring its old cells back over the X, with no new text
  // written.
  inner.markDirty();
  screen.paint();
  EXPECT_EQ(display_.charAt(4, 6), 'h');
}

TEST_F(WindowTest, PostsAndHotKeysReachTheTopLevelContainer) {
  Screen screen;
  Window outer(&screen, 10, 30, 0, 0);
  Window inner(&outer, 2, 5, 0, 0);
  // Climbs two levels: inner passes the message to outer, and outer to the screen.
  EXPECT_TRUE(inner.postMessage(std::make_unique<CommandMsg>(17)));
  EXPECT_EQ(screen.queue().count(), 1);
  inner.registerHotkey(key::alt('p'), 1, 3);
  ASSERT_NE(screen.hotkeys().find(key::alt('p')), nullptr);
  EXPECT_EQ(screen.hotkeys().find(key::alt('p'))->id, 3);
  inner.unregisterHotkey(key::alt('p'));
  EXPECT_EQ(screen.hotkeys().find(key::alt('p')), nullptr);
}

TEST_F(WindowTest, AWindowWithoutParentIsItsOwnRoot) {
  Window loose(nullptr, 2, 2, 4, 5);
  EXPECT_EQ(loose.root(), &loose);
  EXPECT_FALSE(loose.postMessage(std::make_unique<CommandMsg>(1)));
  int16_t row = 0, column = 0;
  loose.getOrigin(row, column);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(column, 5);
  loose.paint();  // nothing to copy into
  // Right is left 5 plus 2 columns and bottom is top 4 plus 2 rows, each one past the last cell.
  EXPECT_EQ(loose.area().right, 7);
  EXPECT_EQ(loose.area().bottom, 6);
}

}  // namespace
}  // namespace quillon
