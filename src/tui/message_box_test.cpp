/*
 * Runs messageBox against a scripted keyboard and a captured display, then compares the pictures,
 * colours and returned commands. Keys are pushed before the call, because messageBox blocks until
 * the box closes; a script that runs out yields Esc. One snapshot is kept for each key read, so
 * the first shows the box before it has reacted to a key. Tests that loop over cases and look at
 * snapshots clear them before each case.
 */
#include "tui/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"
#include "tui/window.h"

namespace quillon {
namespace {

// Where a double-framed box stands in a snapshot: found from its bottom
// corners and its left edge.
struct Box {
  int top = -1, left = -1, rows = 0, columns = 0;
};
// A default Box, with top at -1, means that no bottom left corner was found.
Box findBox(const DisplaySnapshot& s) {
  Box b;
  int bottom = -1;
  if (!s.find("\xC8", bottom, b.left)) return b;
  int right = 0;
  s.find("\xBC", bottom, right);
  b.columns = right - b.left + 1;
  int top = bottom - 1;
  // Climbs the left edge while it is a vertical frame character and stops on the top corner, which
  // counts as a row. With the bottom at 15 and the top at 9 that gives 7 rows.
  while (top >= 0 && static_cast<uint8_t>(s.rows[static_cast<size_t>(top)][static_cast<size_t>(b.left)]) == 0xBA) {
    --top;
  }
  b.top = top;
  b.rows = bottom - top + 1;
  return b;
}

class MessageBoxTest : public DialogTest {
 protected:
  const DisplaySnapshot& firstSnapshot() {
    EXPECT_FALSE(snapshots_.snapshots.empty());
    return snapshots_.snapshots.front();
  }
  Screen screen_;
};

TEST_F(MessageBoxTest, Geometry) {
  struct Case {
    const char* name;
    int textLength, titleLength;
    int16_t buttonSet;
    int top, left, rows, columns;
    std::vector<std::string> labels;  // in order, left to right
    std::vector<int> labelColumns;    // inside the box
  };
  // The positions assume a display of 25 x 80. For 150 characters the height is 7 + 150 / 70 = 9
  // and the width 70 + 4 = 74, so the box starts at row (25 - 9) / 2 = 8 and column (80 - 74) / 2
  // = 3, and its one button at (74 - 8) / 2 = 33.
  const Case cases[] = {
      {"ok and cancel", 30, 10, buttons::Ok | buttons::Cancel, 9, 23, 7, 34,
       {"[  Ok  ]", "[Cancel]"}, {8, 18}},
      {"long text wraps", 150, 10, buttons::Ok, 8, 3, 9, 74, {"[  Ok  ]"}, {33}},
      {"text of exactly 70", 70, 5, buttons::Ok, 9, 3, 7, 74, {"[  Ok  ]"}, {33}},
      {"text of 71", 71, 5, buttons::Ok, 8, 3, 8, 74, {"[  Ok  ]"}, {33}},
      {"a short text is widened for its button", 5, 3, buttons::Ok, 9, 33, 7, 14,
       {"[  Ok  ]"}, {3}},
      {"the title is longer", 5, 20, buttons::Yes | buttons::No, 9, 28, 7, 24,
       {"[ Yes  ]", "[  No  ]"}, {3, 13}},
      {"a title is cut at 70", 5, 90, buttons::Ok, 9, 3, 7, 74, {"[  Ok  ]"}, {33}},
      {"all four in their fixed order", 10, 5, 15, 9, 18, 7, 44,
       {"[  Ok  ]", "[ Yes  ]", "[  No  ]", "[Cancel]"}, {3, 13, 23, 33}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    snapshots_.snapshots.clear();
    const std::string text(static_cast<size_t>(t.textLength), 't');
    const std::string title(static_cast<size_t>(t.titleLength), 'T');
    keys_.push(key::Esc);
    EXPECT_EQ(messageBox(&screen_, text.c_str(), title.c_str(), t.buttonSet), cmd::Cancel);
    const DisplaySnapshot& s = firstSnapshot();
    const Box b = findBox(s);
    EXPECT_EQ(b.top, t.top);
    EXPECT_EQ(b.left, t.left);
    EXPECT_EQ(b.rows, t.rows);
    EXPECT_EQ(b.columns, t.columns);
    // Without a box the indexes below would be negative.
    if (b.top < 0) continue;
    const std::string& buttonRow = s.rows[static_cast<size_t>(b.top + b.rows - 3)];
    for (size_t i = 0; i < t.labels.size(); ++i) {
      EXPECT_EQ(buttonRow.substr(static_cast<size_t>(b.left + t.labelColumns[i]), 8), t.labels[i]);
    }
    // The frame and the text in yellow.
    EXPECT_EQ(s.attributes[static_cast<size_t>(b.top + b.rows - 1)][static_cast<size_t>(b.left)],
              attr::Yellow);
    EXPECT_EQ(s.attributes[static_cast<size_t>(b.top + 2)][static_cast<size_t>(b.left + 2)],
              attr::Yellow);
  }
}

TEST_F(MessageBoxTest, TextAndTitle) {
  const std::string text(150, 'x');
  keys_.push(key::Esc);
  messageBox(&screen_, text.c_str(), "Print List", buttons::Ok);
  // The box is 9 x 74 at (8, 3), as in the wrapping case of Geometry, and the title of 10
  // characters starts at (74 - 10) / 2 = 32 inside it.
  const DisplaySnapshot& s = firstSnapshot();
  // The title centred in the top frame line, light blue.
  EXPECT_EQ(s.rows[8].substr(3 + 32, 10), "Print List");
  EXPECT_EQ(s.attributes[8][3 + 32], attr::LightBlue);
  // The text from (2, 2), wrapping inside the frame: 71, 72 and 7 characters.
  EXPECT_EQ(s.rows[10].substr(3, 74), "\xBA " + std::string(71, 'x') + "\xBA");
  EXPECT_EQ(s.rows[11].substr(3, 74), "\xBA" + std::string(72, 'x') + "\xBA");
  EXPECT_EQ(s.rows[12].substr(3, 10), "\xBA" + std::string(7, 'x') + "  ");
}

TEST_F(MessageBoxTest, YesNoKeys) {
  struct Case {
    const char* name;
    std::vector<int16_t> keys;
    int16_t result;
    size_t reads;  // keys read before the box closed
  };
  // No is created after Yes and so has the focus at first. Enter and the Alt keys lead to a
  // command that the loop takes from the queue before it reads another key, so they end the box
  // with no further read. A plain letter only moves the focus, hence the second read.
  const Case cases[] = {
      {"esc", {key::Esc}, 3, 1},
      {"enter presses No, which has the focus first", {key::Enter}, 2, 1},
      {"n focuses No, enter presses it", {'n', key::Enter}, 2, 2},
      {"n does not close the box", {'n'}, 3, 2},  // then the script's Esc
      {"y then enter", {'y', key::Enter}, 1, 2},
      {"capital Y", {'Y', key::Enter}, 1, 2},
      {"alt-n presses No at once", {key::alt('n')}, 2, 1},
      {"alt-y presses Yes at once", {key::alt('y')}, 1, 1},
      {"tab moves to Yes", {key::Tab, key::Enter}, 1, 2},
      {"o has no button here", {'o', key::Enter}, 2, 2},
      {"other letters do nothing", {'q', 'x', key::Enter}, 2, 3},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    snapshots_.snapshots.clear();
    for (int16_t k : t.keys) keys_.push(k);
    EXPECT_EQ(messageBox(&screen_, "Delete selected record?", "Delete", buttons::Yes | buttons::No),
              t.result);
    // Tells a box that closed on the expected key from one that read further and still got the
    // same result.
    EXPECT_EQ(snapshots_.snapshots.size(), t.reads);
    while (!keys_.empty()) keys_.readKey(false);
  }
}

TEST_F(MessageBoxTest, FocusLettersMoveTheHighlight) {
  keys_.push('y');
  keys_.push('n');
  messageBox(&screen_, "Void the selected transaction?", "Void", buttons::Yes | buttons::No);
  // The snapshots show the box before any key, after y and after n; the third read gets the
  // closing Esc. This is an assert because they are indexed below.
  ASSERT_EQ(snapshots_.snapshots.size(), 3u);
  int row = 0, yes = 0, no = 0;
  ASSERT_TRUE(snapshots_.snapshots[0].find("[ Yes  ]", row, yes));
  ASSERT_TRUE(snapshots_.snapshots[0].find("[  No  ]", row, no));
  struct Expect {
    size_t snapshot;
    uint8_t yesColor, noColor;
  };
  // The bracket's colour shows the focus (the letters are white).
  for (const Expect& e : {Expect{0, attr::Cyan, attr::LightCyan}, Expect{1, attr::LightCyan, attr::Cyan},
                          Expect{2, attr::Cyan, attr::LightCyan}}) {
    const DisplaySnapshot& s = snapshots_.snapshots[e.snapshot];
    EXPECT_EQ(s.attributes[static_cast<size_t>(row)][static_cast<size_t>(yes)], e.yesColor) << e.snapshot;
    EXPECT_EQ(s.attributes[static_cast<size_t>(row)][static_cast<size_t>(no)], e.noColor) << e.snapshot;
    // Three columns into "[  No  ]" stands the N, which is white with and without the focus.
    EXPECT_EQ(s.attributes[static_cast<size_t>(row)][static_cast<size_t>(no + 3)], attr::White);
  }
}

TEST_F(MessageBoxTest, OtherButtonSets) {
  struct Case {
    const char* name;
    int16_t buttonSet;
    std::vector<int16_t> keys;
    int16_t result;
  };
  // Cancel is created after Ok, so Enter alone answers 3 when both are present. In the last case
  // the set is 0x31, which shares only bit 1 with kButtons and leaves a plain Ok box.
  const Case cases[] = {
      {"ok: enter", buttons::Ok, {key::Enter}, 0},
      {"ok: esc gives 3 without a Cancel button", buttons::Ok, {key::Esc}, 3},
      {"ok and cancel: cancel has the focus", buttons::Ok | buttons::Cancel, {key::Enter}, 3},
      {"ok and cancel: o then enter", buttons::Ok | buttons::Cancel, {'o', key::Enter}, 0},
      {"ok and cancel: capital O", buttons::Ok | buttons::Cancel, {'O', key::Enter}, 0},
      {"ok and cancel: alt-o", buttons::Ok | buttons::Cancel, {key::alt('o')}, 0},
      {"ok and cancel: c after o", buttons::Ok | buttons::Cancel, {'o', 'c', key::Enter}, 3},
      {"bits beyond the four are ignored", buttons::Ok | 0x30, {key::Enter}, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    for (int16_t k : t.keys) keys_.push(k);
    EXPECT_EQ(messageBox(&screen_, "Printer not ready", "Print List", t.buttonSet), t.result);
    EXPECT_TRUE(keys_.empty());
  }
}

TEST_F(MessageBoxTest, WithoutButtonsNothingIsShown) {
  display_.clearLog();
  EXPECT_EQ(messageBox(&screen_, "text", "title", 0), cmd::Cancel);
  // 0x10 is not zero but matches none of the bits 1, 2, 4 and 8, so the button count is 0 here as
  // well.
  EXPECT_EQ(messageBox(&screen_, "text", "title", 0x10), cmd::Cancel);
  EXPECT_TRUE(display_.writes().empty());
  EXPECT_TRUE(snapshots_.snapshots.empty());
}

TEST_F(MessageBoxTest, TheOwnerIsShownAgainAfterwards) {
  auto* w = new Window(&screen_, 25, 80, 0, 0);
  for (int16_t r = 0; r < 25; ++r) w->writeAt(r, 0, std::string(80, '+'), 7);
  screen_.paint();
  keys_.push(key::Esc);
  messageBox(&screen_, "Remove deleted records from table?", "Pack", buttons::Yes | buttons::No);
  // Gives the loop below its meaning: the box, with its top at row 9 and its text two rows down,
  // did hide part of the window.
  EXPECT_NE(firstSnapshot().rows[11].find("Remove deleted"), std::string::npos);
  for (int r = 0; r < 24; ++r) EXPECT_EQ(display_.rowText(r), std::string(80, '+')) << r;
}

TEST_F(MessageBoxTest, Placement) {
  struct Case {
    const char* name;
    bool dialogOwner;
    int16_t ownerRows, ownerColumns, ownerTop, ownerLeft;
    int top, left;
  };
  // The first dialog owner gives 2 + (11 - 7) / 2 = 4 and 10 + (60 - 34) / 2 = 23. The second
  // gives 0 + (5 - 7) / 2 = -1 and 60 + (20 - 34) / 2 = 53, which are pulled to 0 and 80 - 34 =
  // 46.
  const Case cases[] = {
      {"the running screen stands in for a null owner", false, 0, 0, 0, 0, 9, 23},
      {"centred on a dialog owner", true, 11, 60, 2, 10, 4, 23},
      {"kept on the display near its edge", true, 5, 20, 0, 60, 0, 46},
  };
  setRunningScreen(&screen_);
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    snapshots_.snapshots.clear();
    std::unique_ptr<ModalDialog> owner;
    if (t.dialogOwner) {
      owner = std::make_unique<ModalDialog>(&screen_, t.ownerRows, t.ownerColumns, t.ownerTop,
                                            t.ownerLeft);
    }
    keys_.push(key::Esc);
    messageBox(owner.get(), std::string(30, 'm').c_str(), "0123456789", buttons::Ok | buttons::Cancel);
    const Box b = findBox(firstSnapshot());
    EXPECT_EQ(b.top, t.top);
    EXPECT_EQ(b.left, t.left);
    EXPECT_EQ(b.columns, 34);
  }
  // Undone before the fixture destroys screen_, so that no pointer to it stays behind for later
  // tests.
  setRunningScreen(nullptr);
}

}  // namespace
}  // namespace quillon
