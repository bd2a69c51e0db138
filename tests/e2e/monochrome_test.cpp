// The account manager without colours (NO_COLOR on a colour terminal, and a
// VT100, which has neither colours nor dim): every distinction the screen
// makes by colour is still there in the attributes tmux records, read from
// colour captures (capture-pane -e): plain, voided and amended rows, the
// highlighted row of each kind, a negative amount in its field, the focused
// list's frame and the focused button.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "manager_steps.h"
#include "quillon_home.h"
#include "styled_screen.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

struct Terminal {
  const char* name;
  const char* term;
  std::vector<std::string> environment;
};

void PrintTo(const Terminal& t, std::ostream* os) { *os << t.name; }

class MonochromeE2eTest : public QuillonHomeTest, public testing::WithParamInterface<Terminal> {
 protected:
  TmuxSession& startWithoutColours() {
    TmuxOptions options;
    options.term = GetParam().term;
    options.environment = GetParam().environment;
    return start({}, options);
  }

  // The style of text on the screen now; fails the test when it is not there.
  CellStyle styleOf(TmuxSession& tmux, const std::string& text) {
    const StyledScreen screen(tmux.captureWithColors());
    CellStyle style;
    bool uniform = false;
    EXPECT_TRUE(screen.styleOf(text, style, &uniform)) << text << " not on the screen";
    EXPECT_TRUE(uniform) << text << " is not in one style";
    return style;
  }
};

// A CSV row of the transaction table: an amended decrease of 25.00, dated
// after every transaction entered today.
std::string amendedTransaction(const std::string& key, const std::string& document) {
  return "KEYTHIS,DATECRT,DATEUPDT,ACCOUNT_ID,TRANS_DATE,TRANS_TYPE,DOCUMNT_ID,TAX_DEDUCT,"
         "AMOUNT,VOIDED,AMENDED\n" +
         key + ",20991231,20991231,BANK,20991231,-," + document + ",F,25.00,F,T\n";
}

TEST_P(MonochromeE2eTest, EveryColourDistinctionStaysVisible) {
  // Three transactions, the second voided; then an amended one added to the
  // table from outside.
  TmuxSession& first = startWithoutColours();
  ASSERT_TRUE(first.waitForText("[CHECKB]"));
  ASSERT_TRUE(addFirstAccount(first, "bank", "Main account"));
  for (const char* document : {"chk1", "chk2"}) ASSERT_TRUE(enterDecrease(first, document, "2500", ""));
  first.sendKeys({"Delete"});  // the new chk2 is highlighted
  ASSERT_TRUE(first.waitForText("Void the selected transaction?"));
  first.type("y");
  first.sendKeys({"Enter"});
  ASSERT_TRUE(first.waitForNoText("Void the selected transaction?"));
  first.sendKeys({"Alt-X"});
  ASSERT_EQ(first.waitForExit(), 0);
  const fs::path table = dataDir() / "CHCKBK.DBF";
  const fs::path csv = root_ / "amended.csv";
  std::ofstream(csv) << amendedTransaction("0000ZZZZ", "CHK0000003");
  const ToolRun imported = dbftool({"import", table.string()}, csv);
  ASSERT_EQ(imported.status, 0) << imported.output;

  TmuxSession& tmux = startWithoutColours();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  tmux.sendKeys({"Alt-H"});
  ASSERT_TRUE(tmux.waitForText("CHK0000003"));
  ASSERT_TRUE(tmux.waitForText("║ ╔═══")) << "the list has the focus";

  // No colour anywhere on the screen.
  const StyledScreen whole(tmux.captureWithColors());
  for (int r = 0; r < whole.rows(); ++r) {
    for (const StyledCell& cell : whole.row(r)) {
      ASSERT_EQ(cell.style.foreground, -1) << "a colour on row " << r << ": " << whole.text(r);
    }
  }

  // Each row once highlighted and twice not: the three kinds differ from
  // each other, highlighted or not, and highlighting changes each.
  const char* const documents[] = {"CHK0000001", "CHK0000002", "CHK0000003"};
  std::vector<CellStyle> plain(3);
  std::vector<CellStyle> highlighted(3);
  tmux.sendKeys({"Home"});
  for (int row = 0; row < 3; ++row) {
    if (row > 0) tmux.sendKeys({"Down"});
    ASSERT_TRUE(tmux.waitForText(documents[row]));
    // The highlight has moved when the row's look has changed; wait for it.
    for (int tries = 0; tries < 50; ++tries) {
      highlighted[static_cast<size_t>(row)] = styleOf(tmux, documents[row]);
      if (highlighted[static_cast<size_t>(row)].reverse) break;
      std::this_thread::sleep_for(milliseconds(20));
    }
    plain[static_cast<size_t>((row + 1) % 3)] = styleOf(tmux, documents[(row + 1) % 3]);
  }
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(documents[i]);
    EXPECT_TRUE(highlighted[i].reverse) << highlighted[i].describe();
    EXPECT_FALSE(plain[i].reverse) << plain[i].describe();
    for (size_t j = i + 1; j < 3; ++j) {
      EXPECT_NE(plain[i], plain[j]) << plain[i].describe() << " / " << documents[j];
      EXPECT_NE(highlighted[i], highlighted[j]) << highlighted[i].describe() << " / "
                                                << documents[j];
    }
  }
  EXPECT_TRUE(plain[0].plain()) << "a plain row is plain: " << plain[0].describe();

  // The focus on a button gives the list the single frame, and the button a
  // look of its own.
  tmux.sendKeys({"Tab"});
  ASSERT_TRUE(tmux.waitForText("║ ┌───"));
  const StyledScreen buttons(tmux.captureWithColors());
  std::map<std::string, int> buttonsPerLook;
  for (const char* body : {"pdate]", "ew  ]", "id ]", "ack", "iew ]", "rint ]", "lose ]",
                           "mmry ]"}) {
    CellStyle style;
    ASSERT_TRUE(buttons.styleOf(body, style)) << body;
    ++buttonsPerLook[style.describe()];
  }
  ASSERT_EQ(buttonsPerLook.size(), 2u) << "the focused button and the others";
  EXPECT_TRUE(buttonsPerLook.begin()->second == 1 || buttonsPerLook.rbegin()->second == 1);

  // A negative amount in the amount field looks unlike a positive one.
  tmux.sendKeys({"Alt-N"});
  ASSERT_TRUE(tmux.waitForText("New Transaction"));
  tmux.sendKeys({"Tab", "Tab", "Tab"});  // to the amount
  tmux.type("25");
  ASSERT_TRUE(tmux.waitForText("Amount:       0.25"));
  const CellStyle positive = styleOf(tmux, "0.25");
  tmux.type("-");
  ASSERT_TRUE(tmux.waitForText("-   0.25"));
  const CellStyle negative = styleOf(tmux, "-   0.25");
  EXPECT_NE(positive, negative) << positive.describe();
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("New Transaction"));
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, MonochromeE2eTest,
    testing::Values(Terminal{"NoColor", "xterm-256color", {"NO_COLOR=1"}},
                    Terminal{"Vt100", "vt100", {}}),
    [](const testing::TestParamInfo<Terminal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quillon::e2e
