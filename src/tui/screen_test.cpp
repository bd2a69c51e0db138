/*
 * Runs a Screen against a headless display and a scripted keyboard and checks what reaches the
 * display, which window sees a key and when the loop ends. Probe windows record the messages they
 * are offered; the tests then compare those records, the bell count and the display text with
 * exact expectations. Scripts for the loop must lead to an Exit command, either posted beforehand
 * or posted by the recording handler on 'q', because run returns on nothing else.
 */
#include "tui/screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/headless_test.h"
#include "tui/test_windows.h"

namespace quillon {
namespace {

using ScreenTest = HeadlessTest;

// A key handler that records each key message as "<key>/<insert mode>" and
// ends the loop on 'q'.
ProbeWindow::Handler recordKeys(std::vector<std::string>* keys) {
  // Exit is only queued here, so the loop ends one pass later, when the queue yields it. Returning
  // the result of postMessage counts 'q' as handled and avoids a beep. 'x' is recorded first and
  // then declined, which makes the loop beep.
  return [keys](ProbeWindow& w, Msg& m) {
    if (!m.isA("KeyBMsg")) return false;
    auto& k = static_cast<KeyBMsg&>(m);
    if (k.key() == 'q') return w.postMessage(std::make_unique<CommandMsg>(cmd::Exit));
    keys->push_back(std::to_string(k.key()) + "/" + (k.insertMode() ? "1" : "0"));
    return k.key() != 'x';  // 'x' is nobody's key
  };
}

TEST_F(ScreenTest, ConstructionBlanksTheDisplay) {
  // Filling the display with '#' first shows which cells the constructor really overwrites.
  const std::string hashes(80, '#');
  for (int r = 0; r < 25; ++r) {
    display_.setPosition(r + 1, 1);
    display_.write(reinterpret_cast<const uint8_t*>(hashes.data()), 80);
  }
  Screen screen;
  EXPECT_EQ(screen.rows(), 25);
  EXPECT_EQ(screen.columns(), 80);
  EXPECT_TRUE(screen.isActive());
  EXPECT_TRUE(screen.isRunning());
  EXPECT_TRUE(screen.insertMode());
  EXPECT_FALSE(screen.isDirty());
  EXPECT_EQ(display_.rowText(0), std::string(80, ' '));
  EXPECT_EQ(display_.rowText(24), std::string(79, ' ') + "#");  // the corner is never written
  EXPECT_GE(display_.updates(), 1);
}

TEST(ScreenWithoutDisplay, IsBuiltInTheUsualSizeAndShowsNothing) {
  resetShadowCopy();
  // With no display installed, the constructor falls back to 25 x 80.
  ScopedDisplay none(nullptr);
  Screen screen;
  Window w(&screen, 2, 10, 0, 0);
  w.putString("text");
  screen.paint();  // nowhere to flush to: must not fail
  EXPECT_EQ(screen.rows(), 25);
  EXPECT_EQ(screen.columns(), 80);
  // The window's text still reaches the screen's own cells, since only the flush depends on a
  // display.
  EXPECT_EQ(screen.cellAt(0, 0), makeCell('t', 7));
}

TEST_F(ScreenTest, TheLoopBeepsForUnhandledKeysAndEndsOnExit) {
  Screen screen;
  std::vector<std::string> keys;
  ProbeWindow w("W", nullptr, &screen);
  w.setHandler(recordKeys(&keys));
  keyboard_.type("axbq");
  screen.run();
  EXPECT_FALSE(screen.isRunning());
  EXPECT_EQ(display_.bells(), 1);  // for 'x' only
  // 'q' is missing because the handler turns it into Exit before recording.
  EXPECT_EQ(keys, (std::vector<std::string>{"97/1", "120/1", "98/1"}));
  EXPECT_TRUE(keyboard_.empty());
}

TEST_F(ScreenTest, QueuedMessagesComeBeforeKeys) {
  Screen screen;
  keyboard_.type("a");
  // Queued before run, Exit is taken in the first pass, so the typed 'a' stays pending.
  ASSERT_TRUE(screen.postMessage(std::make_unique<CommandMsg>(cmd::Exit)));
  screen.run();
  EXPECT_EQ(keyboard_.pending(), 1u);  // ended before reading the key
  EXPECT_EQ(display_.bells(), 0);
}

TEST_F(ScreenTest, InsertFlipsTheModeForEveryFollowingKey) {
  Screen screen;
  std::vector<std::string> keys;
  ProbeWindow outer("outer", nullptr, &screen, 10, 40, 0, 0);
  ProbeWindow inner("inner", nullptr, &outer, 2, 10, 0, 0);
  inner.setHandler(recordKeys(&keys));
  for (int16_t k : {int16_t('a'), key::Insert, int16_t('b'), key::Insert, int16_t('c'), int16_t('q')}) {
    keyboard_.push(k);
  }
  screen.run();
  const std::string ins = std::to_string(key::Insert);
  // The mode flips before the Insert message itself is built, so Insert already carries the new
  // mode: 'a' has 1, the first Insert and 'b' have 0, the second Insert and 'c' have 1 again.
  EXPECT_EQ(keys, (std::vector<std::string>{"97/1", ins + "/0", "98/0", ins + "/1", "99/1"}));
  EXPECT_TRUE(screen.insertMode());
}

TEST_F(ScreenTest, CloseCommandInTheLoop) {
  Screen screen;
  std::vector<std::string> log;
  // Allocated with new because the Close command deletes its target.
  auto* w = new ProbeWindow("W", &log, &screen, 3, 8, 2, 2);
  w->putString("visible");
  screen.paint();
  ASSERT_TRUE(display_.contains("visible"));
  // The order matters: the queue yields the oldest message first, so the window is gone before
  // Exit ends the loop.
  screen.postMessage(std::make_unique<CommandMsg>(cmd::Close, w));
  screen.postMessage(std::make_unique<CommandMsg>(cmd::Exit));
  screen.run();
  EXPECT_EQ(log.back(), "W:deleted");
  EXPECT_EQ(screen.childCount(), 0);
  screen.paint();
  EXPECT_FALSE(display_.contains("visible"));
}

TEST_F(ScreenTest, HotKeys) {
  struct Case {
    const char* name;
    std::vector<HotkeyTable::Entry> registrations;
    int16_t key;
    bool answer;
    const char* current;           // the screen's current child afterwards
    std::vector<std::string> got;  // keys the windows saw afterwards
  };
  const int16_t altA = key::alt('a');
  // B is created last and is current before the key arrives, so "B" in a case without a press
  // means that nothing was selected. Where two registrations share a key, the later one with id 8
  // selects B instead of A.
  const Case cases[] = {
      {"selects and presses", {{altA, 1, 7}}, altA, true, "A", {"A:10/0"}},
      {"selects without pressing", {{altA, 0, 7}}, altA, true, "A", {}},
      {"the most recent registration wins", {{altA, 1, 7}, {altA, 1, 8}}, altA, true, "B", {"B:10/0"}},
      {"an id nobody has", {{altA, 1, 99}}, altA, false, "B", {}},
      {"an unregistered key", {{altA, 1, 7}}, key::alt('z'), false, "B", {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Screen screen;
    std::vector<std::string> got;
    auto recorder = [&got](ProbeWindow& w, Msg& m) {
      if (!m.isA("KeyBMsg")) return false;
      auto& k = static_cast<KeyBMsg&>(m);
      got.push_back(w.name() + ":" + std::to_string(k.key()) + "/" + (k.insertMode() ? "1" : "0"));
      return true;
    };
    ProbeWindow a("A", nullptr, &screen);
    ProbeWindow b("B", nullptr, &screen);
    a.setId(7);
    b.setId(8);
    b.setHandler([&](ProbeWindow& w, Msg& m) {
      // B declines the hot key itself, so it reaches the screen's table.
      auto& k = static_cast<KeyBMsg&>(m);
      return k.key() != t.key && recorder(w, m);
    });
    a.setHandler(recorder);
    for (const auto& e : t.registrations) screen.registerHotkey(e.key, e.press, e.id);
    // This message carries insert mode on, while the expected records show "10/0": what the window
    // sees afterwards is the separate key message posted by the press, not this one.
    KeyBMsg m(t.key, nullptr, true);
    EXPECT_EQ(screen.handleMessage(m), t.answer);
    EXPECT_EQ(static_cast<ProbeWindow*>(screen.currentChild())->name(), t.current);
    // The posted press comes out of the queue before any key is read. The drain stops at null, at
    // a message that is not a key, or at Esc, so none of these reaches the recorders.
    while (auto queued = screen.nextMessage()) {
      if (!queued->isA("KeyBMsg") || static_cast<KeyBMsg&>(*queued).key() == key::Esc) break;
      screen.handleMessage(*queued);
    }
    EXPECT_EQ(got, t.got);
  }
}

TEST_F(ScreenTest, AFullHotKeyTableIgnoresRegistrations) {
  Screen screen;
  // Keys 0 to 63 fill all 64 entries. Key 500 is then dropped without any report to the caller,
  // which is why the test looks for it in the table.
  for (int16_t i = 0; i < Screen::kHotkeys; ++i) screen.registerHotkey(i, 0, i);
  screen.registerHotkey(500, 0, 1);
  EXPECT_EQ(screen.hotkeys().size(), 64);
  EXPECT_EQ(screen.hotkeys().find(500), nullptr);
}

TEST_F(ScreenTest, QueueHoldsFortySevenMessages) {
  Screen screen;
  Window w(&screen, 1, 1, 0, 0);
  // The window's posts and the screen's own go into the same queue, so once 47 messages wait, both
  // are refused.
  for (int i = 0; i < 47; ++i) ASSERT_TRUE(w.postMessage(std::make_unique<CommandMsg>(1))) << i;
  EXPECT_FALSE(w.postMessage(std::make_unique<CommandMsg>(1)));
  EXPECT_FALSE(screen.postMessage(std::make_unique<CommandMsg>(1)));
}

TEST_F(ScreenTest, DestructionLeavesABlankScreenWithTheCursorHome) {
  {
    auto screen = std::make_unique<Screen>();
    // Not deleted by the test: the screen deletes its children when it is destroyed.
    auto* w = new Window(screen.get(), 5, 20, 10, 30);
    w->putString("some text");
    screen->paint();
    ASSERT_TRUE(display_.contains("some text"));
    screen->registerHotkey(key::alt('s'), 1, 1);
  }
  // The bottom right corner is blank too, although a flush never writes it, because nothing else
  // was put there in this test.
  for (int r = 0; r < 25; ++r) EXPECT_EQ(display_.rowText(r), std::string(80, ' ')) << r;
  int row = 0, column = 0;
  // Positions are 1-based, so home is (1, 1).
  display_.position(row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
}

TEST_F(ScreenTest, RunningScreenIsClearedWithItsScreen) {
  {
    Screen screen;
    setRunningScreen(&screen);
    EXPECT_EQ(runningScreen(), &screen);
  }
  // The scope has ended, and the destructor found itself to be the screen that was set.
  EXPECT_EQ(runningScreen(), nullptr);
}

// A list-like window over the whole screen: moving the highlight rewrites
// two rows' attributes, and only those cells may reach the display.
TEST_F(ScreenTest, MovingAHighlightFlushesOnlyTheChangedCells) {
  Screen screen;
  // Rows 1 to 23 of the screen, which leaves row 24 for the status line. The frame takes one cell
  // on each side, so 21 rows of 78 columns remain inside.
  Window list(&screen, 23, 80, 1, 0);
  list.drawFrame(box::SingleH, box::SingleV);
  auto rowText = [](int i) {
    std::string s = "Record " + std::to_string(i);
    // Padded to the full inner width, so a highlight covers the whole row and each row is written
    // as one piece.
    return s + std::string(78 - s.size(), ' ');
  };
  auto drawRow = [&](int i, uint8_t attribute) {
    list.writeAt(static_cast<int16_t>(1 + i), 1, rowText(i), attribute);
  };
  for (int i = 0; i < 21; ++i) drawRow(i, i == 4 ? attr::LightBlue : attr::LightGrey);
  screen.writeAt(24, 0, "Status line", 7);
  screen.paint();
  // Drops the writes of the first paint, so that only those caused by moving the highlight are
  // counted.
  display_.clearLog();

  // The text of both rows stays the same; the attribute alone makes their cells differ from what
  // the display shows.
  drawRow(4, attr::LightGrey);
  drawRow(5, attr::LightBlue);
  screen.paint();
  // One write for each row. The row number adds the list's top (1), the frame (1), the index (4)
  // and 1 for 1-based positions, giving 7; the column is 2 because the frame occupies the first.
  ASSERT_EQ(display_.writes().size(), 2u);
  EXPECT_EQ(display_.writes()[0].row, 1 + 1 + 4 + 1);  // screen row 6, 1-based
  EXPECT_EQ(display_.writes()[0].column, 2);
  EXPECT_EQ(display_.writes()[0].attribute, attr::LightGrey);
  EXPECT_EQ(display_.writes()[0].text, rowText(4));
  EXPECT_EQ(display_.writes()[1].row, 1 + 1 + 5 + 1);
  EXPECT_EQ(display_.writes()[1].attribute, attr::LightBlue);
  EXPECT_EQ(display_.writes()[1].text, rowText(5));

  display_.clearLog();
  screen.paint();  // nothing changed since
  EXPECT_TRUE(display_.writes().empty());
}

}  // namespace
}  // namespace quillon
