/*
 * Runs inputBox against a headless display with scripted keys. The keys are queued before the
 * call, because the box keeps reading until it is answered, and a snapshot is expected for each
 * key read. The tests then compare the result, the caller's buffer and the recorded screens. They
 * cover the box's size and place, the accepted and refused answers, the cut to a narrow owner, and
 * the calls that return without opening a box.
 */
#include "tui/input_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/modal_dialog.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

class InputBoxTest : public DialogTest {
 protected:
  Screen screen_;
};

// The width is the largest of size, prompt length and 20, plus 4 for frame and margins; from 76 on
// it is the full 80. So size 21 with a prompt of 23 gives 27, and size 75 gives 79.
TEST_F(InputBoxTest, Geometry) {
  struct Case {
    const char* name;
    int16_t size;
    int promptLength;
    int width;
  };
  const Case cases[] = {
      {"a 10-character answer and a 5-character prompt", 11, 5, 24},
      {"the same with size 10", 10, 5, 24},
      {"widths from 20 to 23 are kept", 21, 23, 27},
      {"an answer of 22 characters keeps inside the frame", 23, 5, 27},
      {"24 is kept", 24, 0, 28},
      {"a long prompt", 10, 30, 34},
      {"just below the limit", 75, 5, 79},
      {"at the limit: the full width", 76, 5, 80},
      {"a size beyond the screen is cut", 200, 5, 80},
      {"a prompt wider than the screen", 10, 100, 80},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    snapshots_.snapshots.clear();
    // Allocated for the size passed in, before inputBox cuts it, with one byte to spare.
    std::vector<char> buffer(static_cast<size_t>(t.size) + 1, '\0');
    const std::string prompt(static_cast<size_t>(t.promptLength), 'P');
    keys_.push(key::Esc);
    EXPECT_EQ(inputBox(&screen_, prompt.c_str(), buffer.data(), t.size, true), cmd::Cancel);
    ASSERT_EQ(snapshots_.snapshots.size(), 1u);
    const DisplaySnapshot& s = snapshots_.snapshots[0];
    // Integer division, as an odd remainder goes to the right: a width of 27 leaves 53 columns and
    // starts at 26.
    const int left = (80 - t.width) / 2;
    // The bottom frame line: 9 + 6.
    EXPECT_EQ(static_cast<uint8_t>(s.rows[15][static_cast<size_t>(left)]), 0xC8);
    EXPECT_EQ(static_cast<uint8_t>(s.rows[15][static_cast<size_t>(left + t.width - 1)]), 0xBC);
    // The entry line stays inside the frame.
    EXPECT_EQ(static_cast<uint8_t>(s.rows[11][static_cast<size_t>(left + t.width - 1)]), 0xBA);
    // A box of full width starts at column 0 and has no column before it to check.
    if (left > 0) {
      EXPECT_EQ(s.rows[15][static_cast<size_t>(left - 1)], ' ');
    }
    // Two buttons of 8 columns with a gap of 2 make 18. In a box of width 24 starting at 28 they
    // begin at 31.
    const int buttons = left + (t.width - 18) / 2;
    EXPECT_EQ(s.rows[13].substr(static_cast<size_t>(buttons), 18), "[  Ok  ]  [Cancel]");
    // The entry line at (2, 2): the cursor is there, in yellow.
    EXPECT_EQ(s.cursorRow, 11);
    EXPECT_EQ(s.cursorColumn, left + 2);
    EXPECT_EQ(s.attributes[11][static_cast<size_t>(left + 2)], attr::Yellow);
  }
}

TEST_F(InputBoxTest, Answers) {
  struct Case {
    const char* name;
    std::string initial;
    int16_t size;
    bool blankFill;
    std::vector<int16_t> keys;
    int16_t result;
    std::string buffer;
    size_t reads;
  };
  // The first Enter moves from the entry line to Ok and the second presses it.
  const std::vector<int16_t> ann = {'A', 'n', 'n', key::Enter, key::Enter};
  const Case cases[] = {
      {"typed, enter to Ok, enter", "", 11, true, ann, 0, "Ann", 5},
      {"alt-o", "", 11, true, {'B', 'o', key::alt('o')}, 0, "Bo", 3},
      {"a blank answer is refused, then one is typed", "", 11, true,
       {key::Enter, key::Enter, 'C', 'y', key::alt('o')}, 0, "Cy", 5},
      {"blanks are refused too", "", 11, true, {' ', ' ', key::alt('o'), 'D', key::alt('o')}, 0, "D", 5},
      {"cancel after blank-fill keeps the blanks", "Zed", 11, true, {'x', key::Esc}, 3, std::string(10, ' '), 2},
      {"cancel keeps the offered text", "Zed", 11, false, {'x', key::Esc}, 3, "Zed", 2},
      {"the offered text is edited in overwrite mode", "Zed", 11, false, {'M', key::alt('o')}, 0, "Med", 2},
      {"insert mode with blank-fill", "", 11, true, {key::Insert, 'a', 'b', key::alt('o')}, 0, "ab", 4},
      {"the answer is trimmed", "", 11, true, {' ', 'x', ' ', key::alt('o')}, 0, "x", 4},
      {"the answer holds size - 1 characters", "", 4, true, {'a', 'b', 'c', 'd', 'e', key::alt('o')}, 0, "abc", 6},
      {"cancel button", "Zed", 11, false, {key::alt('c')}, 3, "Zed", 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    snapshots_.snapshots.clear();
    // The extra bytes hold a marker, so a write past size shows up in the check after the call.
    std::vector<char> buffer(static_cast<size_t>(t.size) + 8, '#');
    // Copies the terminator too, since without blankFill the box starts from this text.
    std::memcpy(buffer.data(), t.initial.c_str(), t.initial.size() + 1);
    for (int16_t k : t.keys) keys_.push(k);
    EXPECT_EQ(inputBox(&screen_, "Card File Name", buffer.data(), t.size, t.blankFill), t.result);
    EXPECT_EQ(std::string(buffer.data()), t.buffer);
    EXPECT_EQ(buffer[static_cast<size_t>(t.size)], '#');  // nothing beyond the buffer
    // Each row expects as many reads as it has keys: a box that closes early or reads on gives
    // another count.
    EXPECT_EQ(snapshots_.snapshots.size(), t.reads);
    while (!keys_.empty()) keys_.readKey(false);
  }
}

TEST_F(InputBoxTest, ARefusedOkPutsTheFocusOnTheEntryLine) {
  char buffer[11] = "";
  keys_.push(key::Tab);      // to Ok (created first)
  keys_.push(key::Enter);    // refused
  keys_.push('E');           // typed into the entry line again
  keys_.push(key::alt('o'));
  EXPECT_EQ(inputBox(&screen_, "Name", buffer, 11, true), cmd::Ok);
  EXPECT_STREQ(buffer, "E");
  ASSERT_EQ(snapshots_.snapshots.size(), 4u);
  // The third snapshot belongs to the read after the refused Enter, before "E" is typed, so the
  // cursor must be at the start of the entry line: 28 + 2 = 30.
  const DisplaySnapshot& afterRefusal = snapshots_.snapshots[2];
  EXPECT_EQ(afterRefusal.cursorRow, 11);
  EXPECT_EQ(afterRefusal.cursorColumn, (80 - 24) / 2 + 2);
}

// The owner is 30 columns wide, so its last column is 29 and a size of 50 is cut to 26. Of the 40
// characters typed, 25 fit beside the terminator, and the byte at index 26 must keep its marker.
TEST_F(InputBoxTest, TheSizeIsCutToTheOwner) {
  ModalDialog owner(&screen_, 12, 30, 5, 20);
  std::vector<char> buffer(60, '#');
  buffer[0] = '\0';
  std::vector<int16_t> keys(40, 'z');
  for (int16_t k : keys) keys_.push(k);
  keys_.push(key::alt('o'));
  EXPECT_EQ(inputBox(&owner, "Name", buffer.data(), 50, true), cmd::Ok);
  EXPECT_EQ(std::string(buffer.data()), std::string(25, 'z'));  // 29 - 3 = 26 bytes
  EXPECT_EQ(buffer[26], '#');
}

// Both calls return before a dialog is built, so no key is queued and no snapshot is expected. The
// "q" shows that blankFill does not touch a buffer of size 0.
TEST_F(InputBoxTest, NothingToEdit) {
  EXPECT_EQ(inputBox(&screen_, "Name", nullptr, 10, true), cmd::Cancel);
  char one[1] = {'q'};
  EXPECT_EQ(inputBox(&screen_, "Name", one, 0, true), cmd::Cancel);
  EXPECT_EQ(one[0], 'q');
  EXPECT_TRUE(snapshots_.snapshots.empty());
}

TEST_F(InputBoxTest, TheRunningScreenStandsInForANullOwner) {
  setRunningScreen(&screen_);
  char buffer[11] = "";
  keys_.push(key::Esc);
  EXPECT_EQ(inputBox(nullptr, "Name", buffer, 11, true), cmd::Cancel);
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  // Width 24 centred on 80 columns starts at 28, the same place as with the screen passed as
  // owner.
  EXPECT_EQ(static_cast<uint8_t>(snapshots_.snapshots[0].rows[15][28]), 0xC8);
  // Drops the pointer to screen_, which ends with this fixture.
  setRunningScreen(nullptr);
}

}  // namespace
}  // namespace quillon
