/*
 * Plays key scripts through printWhatMenu and checks both the answer and the first screen shown,
 * so each way out of the dialog also confirms its title, position and rows.
 */
#include "tables/print_what.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

class PrintWhatTest : public DialogTest {
 protected:
  Screen screen_;
};

TEST_F(PrintWhatTest, AnswersTheChoice) {
  const struct {
    const char* name;
    std::vector<int16_t> keys;
    int16_t answer;
  } cases[] = {
      {"Enter on the first row", {key::Enter}, printchoice::SelectedItem},
      {"Down and Enter", {key::Down, key::Enter}, printchoice::CurrentList},
      {"Ok on the second row", {key::Down, key::alt('o')}, printchoice::CurrentList},
      {"Esc", {key::Esc}, printchoice::Cancelled},
      {"Cancel", {key::Down, key::alt('c')}, printchoice::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeps front() below from returning a screen of the previous case.
    snapshots_.snapshots.clear();
    for (int16_t k : c.keys) keys_.push(k);
    EXPECT_EQ(printWhatMenu(&screen_), c.answer);
    ASSERT_FALSE(snapshots_.snapshots.empty());
    const DisplaySnapshot& s = snapshots_.snapshots.front();
    int row = 0;
    int column = 0;
    ASSERT_TRUE(s.find("Print What?", row, column));
    // The title sits in the box's top row: 8 rows centred on 25 leave 17, and half of that rounds
    // down to 8.
    EXPECT_EQ(row, (25 - 8) / 2);
    EXPECT_TRUE(s.contains("Print selected item"));
    EXPECT_TRUE(s.contains("Print current list"));
  }
}

}  // namespace
}  // namespace quillon
