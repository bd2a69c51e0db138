/*
 * Drives the Print Options dialog with queued keys and checks both what it painted and what it
 * stored. Each test fills the key queue first, because runPrintOptions returns only when the
 * dialog has ended. The environment variables set by the fixture decide which ports count as
 * ready: LPT1 goes to a file, while LPT2 and LPT3 are set up to fail. Screen contents are judged
 * afterwards from the recorded snapshots.
 */
#include "print/print_options_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/keys.h"
#include "platform/scoped_env_test_support.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

constexpr int kTop = (25 - 12) / 2;   // 6
constexpr int kLeft = (80 - 22) / 2;  // 29

// Members are built in the order written and destroyed in reverse, so dir_ exists before the
// variables that use its path and outlives them.
class PrintOptionsDialogTest : public DialogTest {
 protected:
  void press(std::initializer_list<int16_t> keys) {
    for (int16_t k : keys) keys_.push(k);
  }
  void type(const std::string& text) { keys_.type(text); }
  // Searches all snapshots because a message box has already gone by the time the dialog returns.
  bool everShown(const std::string& text) const {
    for (const DisplaySnapshot& s : snapshots_.snapshots) {
      if (s.contains(text)) return true;
    }
    return false;
  }

  TemporaryDirectory dir_{"quillon_print_options"};
  ScopedEnv lpt1_{"QUILLON_LPT1", dir_ / "lpt1.out"};
  ScopedEnv lpt2_{"QUILLON_LPT2", nullptr};
  ScopedEnv lpt3_{"QUILLON_LPT3", "|" + (dir_ / "missing-command")};
  Screen screen_;
  PrintOpts options_;
};

TEST_F(PrintOptionsDialogTest, Layout) {
  // Neither value is the default, so a dialog that ignored its options would fail the checks
  // below.
  options_.setDestination('3');
  options_.setColumns(132);
  press({key::Esc});
  EXPECT_EQ(runPrintOptions(&screen_, options_), cmd::Cancel);
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  const DisplaySnapshot& s = snapshots_.snapshots.front();
  // Both helpers count rows and columns from the dialog's corner, so the numbers match the
  // positions passed to the controls.
  auto at = [&](int row, int column, size_t n) {
    return s.rows[static_cast<size_t>(kTop + row)].substr(static_cast<size_t>(kLeft + column), n);
  };
  auto attribute = [&](int row, int column) {
    return s.attributes[static_cast<size_t>(kTop + row)][static_cast<size_t>(kLeft + column)];
  };
  // The frame leaves 20 cells for a title of 13, and the odd blank goes to the right: 3 before it,
  // 4 after.
  EXPECT_EQ(at(0, 0, 22), "\xC9\xCD\xCD\xCD" "Print Options\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(at(11, 0, 1), "\xC8");
  const char* names[] = {"LPT1", "LPT2", "LPT3", "LPT4", "FILE"};
  // The list starts at (1, 1) and has a frame of its own, so its first name is at (2, 2).
  for (int i = 0; i < 5; ++i) EXPECT_EQ(at(2 + i, 2, 4), names[i]);
  EXPECT_EQ(attribute(4, 2), attr::LightBlue);  // LPT3, the destination
  EXPECT_NE(attribute(2, 2), attr::LightBlue);
  // The lines entry starts at column 6 and the columns entry at 16. Each is one cell wider than
  // its digits, hence the blank after 132.
  EXPECT_EQ(at(8, 1, 19), "LNS: 66  COLS: 132 ");
  EXPECT_EQ(attribute(8, 1), attr::Green);
  EXPECT_EQ(attribute(8, 10), attr::Green);
  EXPECT_EQ(at(10, 2, 18), "[  Ok  ]  [Cancel]");
  // The focus is on the list: its frame is double.
  EXPECT_EQ(at(1, 1, 1), "\xC9");
}

// From the list, one Tab reaches the lines entry and a second the columns entry. Typed characters
// replace the old digits, so a blank and 8 give " 8", which reads as 8, while "ab" has no leading
// digit and reads as 0.
TEST_F(PrintOptionsDialogTest, OkTakesTheDestinationAndThePageSize) {
  constexpr int16_t kOk = key::alt('o');
  const struct {
    const char* name;
    char before;
    std::vector<int16_t> keys;
    int16_t result;
    char destination;
    int16_t lines, columns;
  } cases[] = {
      {"Enter on LPT1", '1', {key::Enter}, cmd::Ok, '1', 66, 80},
      {"Enter on FILE", '1', {key::Down, key::Down, key::Down, key::Down, key::Enter}, cmd::Ok,
       '5', 66, 80},
      {"Ok with FILE highlighted", '5', {kOk}, cmd::Ok, '5', 66, 80},
      {"Up from FILE to LPT4 and back", '5', {key::Up, key::Down, kOk}, cmd::Ok, '5', 66, 80},
      {"20 lines", '1', {key::Tab, '2', '0', kOk}, cmd::Ok, '1', 20, 80},
      {"8 lines", '1', {key::Tab, ' ', '8', kOk}, cmd::Ok, '1', 8, 80},
      {"0 lines", '1', {key::Tab, ' ', '0', kOk}, cmd::Ok, '1', 0, 80},
      {"text for lines", '1', {key::Tab, 'a', 'b', kOk}, cmd::Ok, '1', 0, 80},
      {"132 columns", '1', {key::Tab, key::Tab, '1', '3', '2', kOk}, cmd::Ok, '1', 66, 132},
      {"99 lines and 999 columns", '1', {key::Tab, '9', '9', key::Tab, '9', '9', '9', kOk},
       cmd::Ok, '1', 99, 999},
      {"cancelled after typing",
       '1', {key::Down, key::Down, key::Down, key::Down, key::Tab, '1', '2', key::Esc},
       cmd::Cancel, '1', 66, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh options for each case, so the 66 and 80 expected for untouched entries are the initial
    // values.
    PrintOpts options;
    options.setDestination(c.before);
    for (int16_t k : c.keys) keys_.push(k);
    EXPECT_EQ(runPrintOptions(&screen_, options), c.result);
    EXPECT_EQ(options.destination(), c.destination);
    EXPECT_EQ(options.linesPerPage(), c.lines);
    EXPECT_EQ(options.columns(), c.columns);
    // A leftover key would mean the dialog ended early, and it would also leak into the next case.
    EXPECT_TRUE(keys_.empty());
  }
}

TEST_F(PrintOptionsDialogTest, APortThatIsNotReadyKeepsTheDialogOpen) {
  const struct {
    const char* name;
    int down;  // rows below LPT1
  } ports[] = {{"LPT2, unmapped", 1}, {"LPT3, a command that does not exist", 2}};
  for (const auto& port : ports) {
    SCOPED_TRACE(port.name);
    snapshots_.snapshots.clear();
    // Counted from LPT1: each round ends with destination '1', so the next dialog opens on that
    // row.
    for (int i = 0; i < port.down; ++i) keys_.push(key::Down);
    press({key::Enter,    // Ok on the port: not ready
           key::Enter,    // the message's Ok
           key::Home,     // still in the dialog: back to LPT1
           key::Enter});  // which is ready
    EXPECT_EQ(runPrintOptions(&screen_, options_), cmd::Ok);
    EXPECT_TRUE(everShown("Error: printer not ready"));
    // When the message has gone, the dialog is there again as it was.
    ASSERT_GE(snapshots_.snapshots.size(), 2u);
    // Layout sees one snapshot for its one key. By that count the last snapshot precedes the final
    // Enter and this one precedes Home, just after the message closed.
    const DisplaySnapshot& after = snapshots_.snapshots[snapshots_.snapshots.size() - 2];
    EXPECT_FALSE(after.contains("Error: printer not ready"));
    EXPECT_TRUE(after.contains("Print Options"));
    EXPECT_TRUE(after.contains("LNS: 66  COLS:  80"));
    EXPECT_EQ(options_.destination(), '1');
    EXPECT_TRUE(keys_.empty());
  }
  // Not ready and then cancelled: the destination stays.
  press({key::Down, key::Enter, key::Enter, key::Esc});
  // The second Enter closes the message and Esc the dialog, so LPT2 is highlighted but not stored.
  EXPECT_EQ(runPrintOptions(&screen_, options_), cmd::Cancel);
  EXPECT_EQ(options_.destination(), '1');
}

}  // namespace
}  // namespace quillon
