/*
 * Drives ModalDialog in two ways: through run() with a scripted keyboard, where the loop, the
 * queue and the repainting matter, and through handleMessage with a single message, where one
 * reaction is checked without a loop. A run needs its keys or commands in place beforehand, since
 * it returns only when a command ends it. Children are created with new and belong to the dialog,
 * so a test must not delete them. Checker records the order of the Ok round.
 */
#include "tui/modal_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/button.h"
#include "tui/dialog_element.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"
#include "tui/test_windows.h"

namespace quillon {
namespace {

using ModalDialogTest = DialogTest;

// Fills the screen with dots, on the display too.
void showDots(Screen& screen) {
  auto* background = new Window(&screen, 25, 80, 0, 0);
  for (int16_t r = 0; r < 25; ++r) background->writeAt(r, 0, std::string(80, '.'), 7);
  screen.paint();
}

// An element whose Ok check answers a set value and is logged.
class Checker : public DialogElement {
 public:
  Checker(const char* name, int16_t answer, std::vector<std::string>* log, WinContainer* parent)
      : DialogElement(-1, parent, 1, 5, 1, 1), name_(name), answer_(answer), log_(log) {}
  int16_t validate() override {
    log_->push_back(name_);
    return answer_;
  }

 private:
  std::string name_;
  int16_t answer_;
  std::vector<std::string>* log_;
};

TEST_F(ModalDialogTest, Construction) {
  Screen screen;
  ModalDialog d(&screen, 5, 20, 3, 4);
  EXPECT_EQ(d.attribute(), attr::LightCyan);
  EXPECT_TRUE(d.isActive());
  EXPECT_FALSE(d.isRunning());
  EXPECT_FALSE(d.insertMode());
  EXPECT_EQ(d.result(), 0);
  EXPECT_EQ(d.owner(), &screen);
  EXPECT_EQ(d.queue().capacity(), 48);
  EXPECT_EQ(d.hotkeys().capacity(), 32);
  EXPECT_EQ(d.root(), &d);
  int16_t row = 0, column = 0;
  d.getOrigin(row, column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(cellAttribute(d.cellAt(0, 0)), attr::LightCyan);
  EXPECT_EQ(screen.childCount(), 0);  // not a child of its owner
}

TEST_F(ModalDialogTest, EscCancelsAndUnhandledKeysAreDroppedSilently) {
  Screen screen;
  ModalDialog d(&screen, 5, 20, 3, 4);
  for (int16_t k : {int16_t('x'), key::F5, key::Up, key::None, key::alt('z'), key::Esc}) {
    keys_.push(k);
  }
  keys_.push('y');  // never read
  // The keys before Esc find no taker. Esc queues Cancel, and the loop prefers the queue to the
  // keyboard, so it ends with one key still pending.
  EXPECT_EQ(d.run(), cmd::Cancel);
  EXPECT_FALSE(d.isRunning());
  EXPECT_EQ(display_.bells(), 0);
  EXPECT_EQ(keys_.pending(), 1u);
}

TEST_F(ModalDialogTest, InsertModeStartsInOverwriteAndFlips) {
  Screen screen;
  ModalDialog d(&screen, 5, 20, 3, 4);
  std::vector<std::string> seen;
  auto* probe = new ProbeWindow("P", nullptr, &d);
  probe->setHandler([&seen](ProbeWindow& w, Msg& m) {
    if (!m.isA("KeyBMsg")) return false;
    auto& k = static_cast<KeyBMsg&>(m);
    // Posting through the child lands in the dialog's queue and ends run(); the true from
    // postMessage also marks the key as handled.
    if (k.key() == 'q') return w.postMessage(std::make_unique<CommandMsg>(cmd::Cancel));
    seen.push_back(std::string(1, static_cast<char>(k.key() & 0x7F)) + (k.insertMode() ? "1" : "0"));
    return true;
  });
  for (int16_t k : {int16_t('a'), key::Insert, int16_t('b'), key::Insert, int16_t('c'), int16_t('q')}) {
    keys_.push(k);
  }
  d.run();
  const std::string ins(1, static_cast<char>(key::Insert & 0x7F));
  // Each entry is a character and the mode it came with. The Insert key itself already carries the
  // flipped mode, so the first one shows 1 and the second 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"a0", ins + "1", "b1", ins + "0", "c0"}));
  EXPECT_TRUE(screen.insertMode());  // the screen's own mode is untouched
}

TEST_F(ModalDialogTest, TabAndShiftTabMoveTheFocus) {
  ModalDialog d(nullptr, 8, 20, 0, 0);
  std::vector<std::string> log;
  auto* a = new Checker("A", 0, &log, &d);
  auto* b = new Checker("B", 0, &log, &d);
  auto* c = new Checker("C", 0, &log, &d);
  struct Step {
    int16_t key;
    WIN0* current;
  };
  // The newest child, C, is current at first, so the first Tab wraps to A; the last Shift-Tab
  // wraps from A back to C.
  const Step steps[] = {{key::Tab, a}, {key::Tab, b}, {key::Tab, c}, {key::ShiftTab, b},
                        {key::ShiftTab, a}, {key::ShiftTab, c}};
  for (const Step& s : steps) {
    KeyBMsg m(s.key, nullptr, false);
    EXPECT_TRUE(d.handleMessage(m));
    EXPECT_EQ(d.currentChild(), s.current);
  }
}

TEST_F(ModalDialogTest, OkChecksEveryElementAndStopsAtTheFirstRefusal) {
  struct Case {
    const char* name;
    int16_t a, b, c;                  // validate answers, C current at the start
    bool ends;
    std::vector<std::string> checked;
    const char* focus;
  };
  // The round starts one past the current child and ends on it, so with C current it visits the
  // plain window, A, B and C. A refusal cuts the log short and leaves the focus on the refuser;
  // when all accept, it comes back to C.
  const Case cases[] = {
      {"all accept", 0, 0, 0, true, {"A", "B", "C"}, "C"},
      {"the oldest refuses", -1, 0, 0, false, {"A"}, "A"},
      {"the middle refuses", 0, -1, 0, false, {"A", "B"}, "B"},
      {"the current one refuses, last", 0, 0, -1, false, {"A", "B", "C"}, "C"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ModalDialog d(nullptr, 8, 20, 0, 0);
    std::vector<std::string> log;
    Checker* elements[] = {new Checker("A", t.a, &log, &d), new Checker("B", t.b, &log, &d),
                           new Checker("C", t.c, &log, &d)};
    new ProbeWindow("plain", nullptr, &d);  // not an element: never asked
    d.cycleFocus(-1);                       // back to C
    ASSERT_EQ(d.currentChild(), elements[2]);
    CommandMsg ok(cmd::Ok, &d);
    EXPECT_TRUE(d.handleMessage(ok));
    // The command is recorded before the check, so a refused Ok leaves it as the result too.
    EXPECT_EQ(d.result(), cmd::Ok);
    EXPECT_EQ(log, t.checked);
    EXPECT_EQ(static_cast<Checker*>(d.currentChild()), elements[t.focus[0] - 'A']);
    // run() is not called and the flag starts out false; a refusal is what sets it to true.
    EXPECT_EQ(d.isRunning(), !t.ends);
  }
}

TEST_F(ModalDialogTest, OkWithoutElementsEndsTheDialog) {
  ModalDialog d(nullptr, 8, 20, 0, 0);
  // Queued before run(), so the loop takes it without reading a key; with no current child the
  // check passes at once.
  ASSERT_TRUE(d.postMessage(std::make_unique<CommandMsg>(cmd::Ok)));
  EXPECT_EQ(d.run(), cmd::Ok);
  EXPECT_TRUE(keys_.empty());
}

TEST_F(ModalDialogTest, OtherCommandsAreRecordedButLeftToDerivedDialogs) {
  ModalDialog d(nullptr, 8, 20, 0, 0);
  CommandMsg seven(7, &d);
  EXPECT_FALSE(d.handleMessage(seven));
  EXPECT_EQ(d.result(), 7);
  // Close of a child still works as in every container.
  auto* child = new ProbeWindow("child", nullptr, &d);
  // The dialog's own switch has no case for Close and passes it on to WinContainer, which removes
  // the child named in the message.
  CommandMsg close(cmd::Close, child);
  EXPECT_TRUE(d.handleMessage(close));
  EXPECT_EQ(d.childCount(), 0);
}

TEST_F(ModalDialogTest, HotkeysPressButtonsInsideTheDialog) {
  Screen screen;
  ModalDialog d(&screen, 8, 30, 5, 5);
  new Button(cmd::Ok, &d, 8, 5, 2, "~O~k");
  new Button(cmd::Cancel, &d, 8, 5, 12, "~C~ancel");
  EXPECT_EQ(d.hotkeys().size(), 2);
  EXPECT_EQ(screen.hotkeys().size(), 0);
  keys_.push(key::alt('o'));
  EXPECT_EQ(d.run(), cmd::Ok);
  EXPECT_TRUE(keys_.empty());
}

TEST_F(ModalDialogTest, QueueAndHotkeyTableLimits) {
  ModalDialog d(nullptr, 8, 20, 0, 0);
  for (int i = 0; i < 47; ++i) ASSERT_TRUE(d.postMessage(std::make_unique<CommandMsg>(9)));
  EXPECT_FALSE(d.postMessage(std::make_unique<CommandMsg>(9)));
  // The 40 keys all differ, so it is the table's size that stops the count at 32; the other 8 are
  // dropped without an error.
  for (int16_t i = 0; i < 40; ++i) d.registerHotkey(static_cast<int16_t>(0x300 + i), 1, i);
  EXPECT_EQ(d.hotkeys().size(), 32);
}

TEST_F(ModalDialogTest, ElementMessagesStayInTheDialog) {
  Screen screen;
  ModalDialog d(&screen, 8, 20, 0, 0);
  auto* holder = new Window(&d, 4, 10, 1, 1);
  auto* leaf = new ProbeWindow("leaf", nullptr, holder);
  // The post climbs from leaf to the dialog, whose override puts it into its own queue, and goes
  // no further to the owner.
  EXPECT_TRUE(leaf->postMessage(std::make_unique<CommandMsg>(9)));
  EXPECT_EQ(d.queue().count(), 1);
  EXPECT_EQ(screen.queue().count(), 0);
  EXPECT_EQ(leaf->root(), &d);
}

TEST_F(ModalDialogTest, PaintGoesStraightToTheDisplayAndTheOwnerIsRepaintedAtTheEnd) {
  Screen screen;
  showDots(screen);
  {
    // Covers rows 2 to 4 and columns 5 to 14 of the screen, so its row 1 appears in display row 3
    // and the text, one column in, at column 6.
    ModalDialog d(&screen, 3, 10, 2, 5);
    d.writeAt(1, 1, "dialog", 0x0B);
    keys_.push(key::Esc);
    d.run();
    // While it ran the display showed it at its position ...
    ASSERT_EQ(snapshots_.snapshots.size(), 1u);
    const DisplaySnapshot& s = snapshots_.snapshots[0];
    EXPECT_EQ(s.rows[3].substr(5, 10), " dialog   ");
    EXPECT_EQ(s.attributes[3][6], 0x0B);
    EXPECT_EQ(s.rows[1].substr(5, 10), "..........");
    // ... and the screen's buffer never had it.
    EXPECT_EQ(rowOf(screen, 3), std::string(80, '.'));
  }
  // The area it covered shows the owner again.
  EXPECT_EQ(display_.rowText(3), std::string(80, '.'));
}

TEST_F(ModalDialogTest, ANestedDialogReachingBeyondItsOwnerIsCleanedUp) {
  Screen screen;
  showDots(screen);
  ModalDialog outer(&screen, 5, 20, 10, 30);
  outer.writeAt(2, 2, "outer", 0x0B);
  outer.paint();
  // It covers columns 20 to 59, the outer one only 30 to 49. coveredBy is therefore false and
  // repaintOwner paints the screen first, then the outer dialog; the reverse order would leave
  // dots over the outer one.
  ModalDialog inner(&outer, 3, 40, 11, 20);  // wider than the outer dialog
  inner.writeAt(1, 1, "inner", 0x0B);
  keys_.push(key::Esc);
  inner.run();
  // Outside the outer dialog the screen shows again; inside it, the outer
  // dialog.
  EXPECT_EQ(display_.rowText(12).substr(0, 30), std::string(30, '.'));
  EXPECT_EQ(display_.rowText(12).substr(50), std::string(30, '.'));
  EXPECT_EQ(display_.rowText(12).substr(30, 20), "  outer             ");
}

TEST_F(ModalDialogTest, ADialogInsideItsOwnerRepaintsOnlyTheOwner) {
  Screen screen;
  ModalDialog outer(&screen, 10, 40, 5, 10);
  outer.writeAt(1, 1, std::string(38, 'o'), 0x0B);
  outer.paint();
  // Rows 6 to 8 and columns 12 to 21 lie within the outer dialog's rows 5 to 14 and columns 10 to
  // 49, so the repaint stops at the outer one.
  ModalDialog inner(&outer, 3, 10, 6, 12);
  keys_.push(key::Esc);
  inner.run();
  display_.clearLog();
  screen.paint();  // nothing changed for the screen
  EXPECT_TRUE(display_.writes().empty());
  EXPECT_EQ(display_.rowText(6).substr(11, 38), std::string(38, 'o'));
}

}  // namespace
}  // namespace quillon
