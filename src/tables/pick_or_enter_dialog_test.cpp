/*
 * Drives PickOrEnterDialog with scripted keys and checks what ends up in the data field, the name
 * list and the captured screens. The keys are queued before run starts its modal loop, so each
 * script has to finish with a key that closes the dialog. A screen is captured for each key
 * awaited, which lets a test look at the state just before a given key. DialogTest supplies the
 * key queue and the captures; the field and list belong to the tests and must outlive the dialog.
 */
#include "tables/pick_or_enter_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/keys.h"
#include "tui/char_buffer_field.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

constexpr int16_t kFieldId = 310;

std::vector<std::string> entries(NameList& list) {
  std::vector<std::string> out;
  // Relies on lists filled through add or load, which leave no null rows.
  for (int32_t i = 0; i < list.rowCount(); ++i) out.push_back(list.rowText(i));
  return out;
}

std::string trimmed(const char* text) {
  std::string s = text;
  // On an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  return s;
}

class PickOrEnterTest : public DialogTest {
 protected:
  PickOrEnterTest() {
    // Added out of order on purpose: the rows must come out as Bus, Lorry, Van.
    for (const char* name : {"Van", "Lorry", "Bus"}) names_.add(name);
  }
  void type(std::string_view text) { keys_.type(text); }

  Screen screen_;
  NameList names_{10};
  // An 8-character card file name, starting blank.
  char buffer_[9] = {};
  CharBufferField field_{kFieldId, buffer_, 9, true};
};

TEST_F(PickOrEnterTest, Layout) {
  struct Case {
    const char* title;
    int16_t rows, columns;
    int top, left;
    int buttonWidth, cancelColumn;
    std::string okLabel, cancelLabel;
  };
  // Centred on a screen of 25 by 80: 12 by 18 gives top (25 - 12) / 2 = 6 and left (80 - 18) / 2 =
  // 31. Each button is (18 - 2) / 2 = 8 wide, so Cancel starts at column 9. An 11-wide Ok has 7
  // spare cells inside its brackets, 3 before the label and 4 after.
  const Case cases[] = {
      {"Select File", 12, 18, 6, 31, 8, 9, "[  Ok  ]", "[Cancel]"},
      {"Select Vehicle", 16, 24, 4, 28, 11, 12, "[   Ok    ]", "[ Cancel  ]"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.title);
    // front() below must be this dialog's first screen, not one left by the previous case.
    snapshots_.snapshots.clear();
    PickOrEnterDialog dialog(&screen_, t.rows, t.columns, t.title, &names_, &field_);
    EXPECT_EQ(dialog.top(), t.top);
    EXPECT_EQ(dialog.left(), t.left);
    PickList* pick = dialog.pickList();
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(pick->entryLine(), nullptr);
    ASSERT_NE(pick->list(), nullptr);
    EXPECT_EQ(dialog.currentChild(), pick);  // the focus starts on the first control
    const auto expectArea = [](const Window& w, int top, int left, int rows, int columns) {
      EXPECT_EQ(w.area().top, top);
      EXPECT_EQ(w.area().left, left);
      EXPECT_EQ(w.rows(), rows);
      EXPECT_EQ(w.columns(), columns);
    };
    const int inner = t.columns - 2;
    expectArea(*pick, 1, 1, t.rows - 3, inner);
    expectArea(*pick->entryLine(), 0, 0, 1, inner);
    expectArea(*pick->list(), 1, 0, t.rows - 4, inner);

    keys_.push(key::Esc);
    EXPECT_EQ(dialog.run(), cmd::Cancel);
    const DisplaySnapshot& s = snapshots_.snapshots.front();
    // Counts from the dialog's corner. The PickList starts at row 1, its list one row lower and
    // the list's frame takes another, so names begin on row 3; across, two frames put them at
    // column 2.
    const auto at = [&](int r, int c, size_t n) {
      return s.rows[static_cast<size_t>(t.top + r)].substr(static_cast<size_t>(t.left + c), n);
    };
    EXPECT_EQ(at(0, 0, 1), "\xC9");
    EXPECT_NE(s.rows[static_cast<size_t>(t.top)].find(t.title), std::string::npos);
    // The names below the entry line, inside the list's frame, sorted.
    EXPECT_EQ(at(3, 2, 3), "Bus");
    EXPECT_EQ(at(4, 2, 5), "Lorry");
    EXPECT_EQ(at(5, 2, 3), "Van");
    // Light blue marks the highlighted row, which is the first until a key moves it.
    EXPECT_EQ(s.attributes[static_cast<size_t>(t.top + 3)][static_cast<size_t>(t.left + 2)],
              attr::LightBlue);
    // Both buttons (C - 2) / 2 wide, their labels centred.
    EXPECT_EQ(at(t.rows - 2, 1, static_cast<size_t>(t.buttonWidth)), t.okLabel);
    EXPECT_EQ(at(t.rows - 2, t.cancelColumn, static_cast<size_t>(t.buttonWidth)), t.cancelLabel);
    // The cursor waits at the start of the entry line.
    EXPECT_EQ(s.cursorRow, t.top + 1);
    EXPECT_EQ(s.cursorColumn, t.left + 1);
  }
}

TEST_F(PickOrEnterTest, TypingOrPickingThenConfirming) {
  struct Case {
    const char* name;
    std::vector<int16_t> keys;
    int16_t result;
    std::string field;
    std::vector<std::string> names;
    const char* initial = "";  // the data field's value as the dialog opens
  };
  const std::vector<std::string> kStart{"Bus", "Lorry", "Van"};
  const int16_t Down = key::Down, Enter = key::Enter, Tab = key::Tab, Esc = key::Esc;
  const auto typed = [](std::string_view text, std::vector<int16_t> then) {
    std::vector<int16_t> keys(text.begin(), text.end());
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
  };
  // The Enter cases turn on what came last, a list move or an edit. After Truck and Down, Enter
  // picks Lorry; after Down and Truck, it keeps Truck. The usual second Enter presses Ok. Picking
  // Van over Minibus must also clear the leftover ibus. In the last case the line reads abc, Left
  // puts the cursor on c and Backspace removes b, leaving ac, while Up and Down do not disturb the
  // cursor. Esc and Cancel leave both the field and the list as they were.
  const Case cases[] = {
      {"typed, then Ok", typed("Truck", {Tab, Enter}), cmd::Ok, "Truck",
       {"Bus", "Lorry", "Truck", "Van"}},
      {"typed, then Alt-O", typed("Truck", {key::alt('o')}), cmd::Ok, "Truck",
       {"Bus", "Lorry", "Truck", "Van"}},
      {"Enter picks the highlighted row and moves on to Ok", {Down, Enter, Enter}, cmd::Ok,
       "Lorry", kStart},
      {"Enter on an empty line picks the highlighted row", {Enter, Enter}, cmd::Ok, "Bus",
       kStart},
      // A text in the line is not overwritten by a row the user did not
      // choose: Enter moves on to Ok, as in any one-row field.
      {"typed, then Enter keeps the text", typed("Truck", {Enter, Enter}), cmd::Ok, "Truck",
       {"Bus", "Lorry", "Truck", "Van"}},
      {"the value it opened with is kept by Enter", {Enter, Enter}, cmd::Ok, "Van", kStart,
       "Van"},
      {"typed after a move in the list, Enter keeps the text",
       typed("", {Down, 'T', 'r', 'u', 'c', 'k', Enter, Enter}), cmd::Ok, "Truck",
       {"Bus", "Lorry", "Truck", "Van"}},
      {"a move in the list after typing, then Enter picks", typed("Truck", {Down, Enter, Enter}),
       cmd::Ok, "Lorry", kStart},
      {"a shorter pick after a longer text", typed("Minibus", {Down, Down, Enter, Enter}),
       cmd::Ok, "Van", kStart},
      {"a known name in another case is not added again", typed("vAN", {Tab, Enter}), cmd::Ok,
       "vAN", kStart},
      {"a blank entry adds nothing", typed("   ", {Tab, Enter}), cmd::Ok, "", kStart},
      {"an untouched entry adds nothing", {Tab, Enter}, cmd::Ok, "", kStart},
      {"Esc", typed("Truck", {Esc}), cmd::Cancel, "", kStart},
      {"Cancel button", typed("Truck", {Tab, Tab, Enter}), cmd::Cancel, "", kStart},
      {"Shift-Tab leaves the control for Cancel", {key::ShiftTab, Enter}, cmd::Cancel, "",
       kStart},
      {"Up and Down move the list, letters edit the line",
       typed("ab", {Down, 'c', key::Up, key::Left, key::Backspace, Tab, Enter}), cmd::Ok, "ac",
       {"ac", "Bus", "Lorry", "Van"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Built anew for each case, since a confirmed text joins the list and would change what later
    // cases start from.
    NameList names(10);
    for (const char* name : {"Van", "Lorry", "Bus"}) names.add(name);
    char buffer[9] = {};
    // Copies at most 8 characters, so the ninth byte stays the zero it was initialised to.
    std::strncpy(buffer, t.initial, sizeof buffer - 1);
    CharBufferField field(kFieldId, buffer, 9, *t.initial == '\0');  // blank-filled when empty
    PickOrEnterDialog dialog(&screen_, 12, 18, "Select File", &names, &field);
    for (int16_t k : t.keys) keys_.push(k);
    EXPECT_EQ(dialog.run(), t.result);
    // Leftover keys would mean the dialog closed earlier than the script intended.
    EXPECT_TRUE(keys_.empty());
    EXPECT_EQ(trimmed(buffer), t.field);
    EXPECT_EQ(entries(names), t.names);
    while (!keys_.empty()) keys_.readKey(false);
  }
}

TEST_F(PickOrEnterTest, TheListKeepsItsSelectionWhileTheLineIsEdited) {
  PickOrEnterDialog dialog(&screen_, 12, 18, "Select File", &names_, &field_);
  type("ab");
  keys_.push(key::Down);
  keys_.push('c');
  keys_.push(key::Esc);
  dialog.run();
  ASSERT_EQ(snapshots_.snapshots.size(), 5u);
  const DisplaySnapshot& s = snapshots_.snapshots[4];  // before Esc
  // The dialog's corner is at row 6, column 31, so the entry line starts at row 7, column 32, and
  // three letters put the cursor at 35. Below it come the list's frame on row 8, Bus on 9 and
  // Lorry on 10.
  EXPECT_EQ(s.rows[7].substr(32, 8), "abc     ");
  EXPECT_EQ(s.cursorRow, 7);
  EXPECT_EQ(s.cursorColumn, 35);
  EXPECT_EQ(s.attributes[9][33], attr::LightGrey);  // Bus
  EXPECT_EQ(s.attributes[10][33], attr::LightBlue);  // Lorry
  // The control has the focus, so the list shows the double frame.
  EXPECT_EQ(static_cast<uint8_t>(s.rows[8][32]), 0xC9);
}

TEST_F(PickOrEnterTest, ALineShorterThanTheFieldTakesWhatFits) {
  // A 30-character field on a 10-column line that holds a longer text the
  // cursor cannot reach.
  char buffer[31] = "XXXXXXXXXXXXXXXXXXXX";
  // The dialog is 12 columns wide, which leaves a line of 10 for a field of 30.
  CharBufferField field(kFieldId, buffer, 31, false);
  NameList names(5);
  names.add("ABCDEFGHIJKLMNO");
  {
    PickOrEnterDialog dialog(&screen_, 10, 12, "Pick", &names, &field);
    keys_.push(key::Down);   // the row is chosen over the text the line holds:
    keys_.push(key::Enter);  // it picks, filling the line, and the focus moves on to Ok once
    keys_.push(key::Enter);
    EXPECT_EQ(dialog.run(), cmd::Ok);
    // The tenth letter fills the line and its request to move the focus is held back until the
    // pick is done, so the focus moves once, to Ok, and the second Enter confirms. The line is
    // reset before typing, otherwise the last ten X would still follow the J.
    EXPECT_STREQ(buffer, "ABCDEFGHIJ");
  }
  {
    PickOrEnterDialog dialog(&screen_, 10, 12, "Pick", &names, &field);
    type("0123456789");  // typing past the end of the line moves on to Ok too
    keys_.push(key::Enter);
    EXPECT_EQ(dialog.run(), cmd::Ok);
    EXPECT_STREQ(buffer, "0123456789");
  }
  // The cut text differs from the 15-letter name, so it joins as an entry of its own and sorts
  // before the longer one it begins.
  EXPECT_EQ(entries(names), (std::vector<std::string>{"0123456789", "ABCDEFGHIJ",
                                                      "ABCDEFGHIJKLMNO"}));
}

TEST_F(PickOrEnterTest, OnlyTheFirst39CharactersJoinTheList) {
  char buffer[61] = {};
  CharBufferField field(kFieldId, buffer, 61, true);
  NameList names(5);
  PickOrEnterDialog dialog(&screen_, 10, 70, "Long", &names, &field);
  type(" " + std::string(45, 'n'));
  keys_.push(key::alt('o'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  // The text is cut to 39 characters before it is trimmed: one blank and 38 n, then the blank
  // goes. Trimming first would have left 39.
  EXPECT_EQ(entries(names), std::vector<std::string>{std::string(38, 'n')});
}

TEST_F(PickOrEnterTest, AnEmptyListOffersNothingToPick) {
  NameList names(5);
  PickOrEnterDialog dialog(&screen_, 12, 18, "Select File", &names, &field_);
  keys_.push(key::Enter);  // nothing to choose: the focus stays on the line
  // Had Enter moved the focus on, these letters would go to a button and the line would stay
  // empty.
  type("New");
  keys_.push(key::Tab);
  keys_.push(key::Enter);
  EXPECT_EQ(dialog.run(), cmd::Ok);
  EXPECT_EQ(entries(names), std::vector<std::string>{"New"});
}

TEST_F(PickOrEnterTest, AddedNamesReachTheFileWhenTheListGoes) {
  TemporaryDirectory dir("pickorenter");
  const std::string path = dir / "FILES.LST";
  {
    // Declared before the dialog, so it is destroyed after it, as the dialog requires.
    NameList names(40);
    names.load(path.c_str());
    PickOrEnterDialog dialog(&screen_, 12, 18, "Select File", &names, &field_);
    type("ACCOUNTS");
    keys_.push(key::alt('o'));
    EXPECT_EQ(dialog.run(), cmd::Ok);
    // Confirming changes the list in memory; the file is written when names is destroyed at the
    // end of the block.
    EXPECT_TRUE(names.isDirty());
  }
  EXPECT_EQ(fileContent(path), "ACCOUNTS\r\n");
}

}  // namespace
}  // namespace quillon
