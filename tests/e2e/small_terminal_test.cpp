// quillon in a terminal smaller than its screen (80 x 25, or the larger size
// it started in): one notice names the size needed and the size found in
// place of the screen, every key but
// Alt-X is left alone, and the whole screen comes back when the terminal is
// large enough again; Alt-X at the notice ends the program cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "manager_steps.h"
#include "quillon_home.h"
#include "styled_screen.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

constexpr char kNeeds[] = "QUILLON needs a terminal of at least 80\u00D725;";

class SmallTerminalE2eTest : public QuillonHomeTest {};

TEST_F(SmallTerminalE2eTest, NoticeInPlaceOfTheScreenUntilTheTerminalIsLargeEnough) {
  // Started small: the notice, not a cut layout.
  TmuxOptions small;
  small.columns = 60;
  small.rows = 20;
  TmuxSession& tmux = start({}, small);
  ASSERT_TRUE(tmux.waitForText(kNeeds));
  EXPECT_TRUE(tmux.waitForText("this one is 60\u00D720"));
  EXPECT_TRUE(tmux.waitForText("press Alt-X to end the program"));
  EXPECT_EQ(tmux.capture().find("[CHECKB]"), std::string::npos) << tmux.capture();
  EXPECT_EQ(tmux.query("#{cursor_flag}"), "0") << "no cursor over the notice";
  // Keys are left alone: the account manager does not open. They are read
  // before the resize, or the program could take them for keys typed after.
  ASSERT_TRUE(tmux.waitUntilIdle());
  const uint64_t read = tmux.bytesRead();
  tmux.sendKeys({"Alt-H"});
  tmux.type("bank");
  ASSERT_TRUE(tmux.waitForBytesRead(read + 6));
  ASSERT_TRUE(tmux.waitUntilIdle());

  // Large enough: the screen as it would have been, no trace of the keys.
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitForText("[ EXIT ]"));
  ASSERT_TRUE(tmux.waitForNoText(kNeeds));
  EXPECT_EQ(tmux.capture().find("Account"), std::string::npos) << tmux.capture();
  EXPECT_EQ(tmux.query("#{cursor_flag}"), "1");

  // Shrunk while a manager is open, and a key pressed meanwhile: back at
  // full size, everything is there again, colours included, as it was.
  ASSERT_TRUE(addFirstAccount(tmux, "bank", "Main account"));
  ASSERT_TRUE(tmux.waitForText("Account:      0.00  Selected:      0.00"));
  const StyledScreen before(tmux.captureWithColors());
  tmux.resize(79, 30);
  ASSERT_TRUE(tmux.waitForText("this one is 79\u00D730"));
  ASSERT_TRUE(tmux.waitUntilIdle());
  const uint64_t beforeInsert = tmux.bytesRead();
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForBytesRead(beforeInsert + 4));
  ASSERT_TRUE(tmux.waitUntilIdle());
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitForNoText(kNeeds));
  ASSERT_TRUE(tmux.waitForText("[Smmry ]"));
  const std::string after = tmux.captureWithColors();
  EXPECT_TRUE(StyledScreen(after).looksLike(before)) << after;

  // Alt-X at the notice ends the program like Exit: the terminal is given
  // back and the table is closed cleanly.
  tmux.resize(80, 24);
  ASSERT_TRUE(tmux.waitForText("this one is 80\u00D724"));
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(tmux.query("#{alternate_on}"), "0");
  EXPECT_FALSE(fs::exists(dataDir() / "CHCKBK.JNL"));
  EXPECT_EQ(readFile(dataDir() / "CHCKBK.DBF").substr(14, 1), std::string(1, '\0'));
}

TEST_F(SmallTerminalE2eTest, ShrunkBelowTheLargerSizeItStartedInTheNoticeNamesThatSize) {
  // Started in a large terminal, the screen is laid out for it: the account
  // manager fills 100 x 40.
  TmuxOptions large;
  large.columns = 100;
  large.rows = 40;
  TmuxSession& tmux = start({}, large);
  ASSERT_TRUE(addFirstAccount(tmux, "bank", "Main account"));
  ASSERT_TRUE(tmux.waitForText("Account:      0.00  Selected:      0.00"));
  const StyledScreen before(tmux.captureWithColors());

  // Made 80 x 25, the buttons and the status line would be off the
  // terminal: the notice names the size needed instead, and keys wait.
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitForText("QUILLON needs a terminal of at least 100\u00D740"))
      << tmux.capture();
  EXPECT_TRUE(tmux.waitForText("this one is 80\u00D725"));
  EXPECT_EQ(tmux.capture().find("Account Manager"), std::string::npos) << tmux.capture();
  ASSERT_TRUE(tmux.waitUntilIdle());
  const uint64_t read = tmux.bytesRead();
  tmux.sendKeys({"Insert"});
  ASSERT_TRUE(tmux.waitForBytesRead(read + 4));
  ASSERT_TRUE(tmux.waitUntilIdle());

  tmux.resize(100, 40);
  ASSERT_TRUE(tmux.waitForNoText("QUILLON needs"));
  ASSERT_TRUE(tmux.waitForText("[Smmry ]"));
  const std::string after = tmux.captureWithColors();
  EXPECT_TRUE(StyledScreen(after).looksLike(before)) << after;
  EXPECT_EQ(tmux.capture().find("New Transaction"), std::string::npos) << tmux.capture();
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
}

}  // namespace
}  // namespace quillon::e2e
