// Keys typed at a real terminal reach the program as the codes of the key table.

#include <string>

#include "keyecho_fixture.h"

namespace quillon::e2e {
namespace {

struct KeyCase {
  const char* name;  // tmux key name, or empty to send bytes
  std::string bytes;
  const char* shown;  // what the program shows for it
};

// Sends each key and waits for the program to show its code, numbered so
// that a repeated code is still seen as a new key.
void expectKeys(TmuxSession& tmux, const std::vector<KeyCase>& cases, int& count) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name[0] != '\0' ? c.name : "bytes");
    if (c.name[0] != '\0') {
      tmux.sendKeys({c.name});
    } else {
      tmux.sendBytes(c.bytes);
    }
    ASSERT_TRUE(tmux.waitForText("#" + std::to_string(++count) + " " + c.shown + " ", milliseconds(3000)));
  }
}

TEST_F(KeyEchoTest, KeysAsTmuxSendsThem) {
  TmuxSession& tmux = startKeyEcho();
  int count = 0;
  expectKeys(tmux, {
      {"F1", "", "key 0x201"}, {"F2", "", "key 0x202"}, {"F5", "", "key 0x205"},
      {"F9", "", "key 0x209"}, {"F10", "", "key 0x200"},
      {"Up", "", "key 0x240"}, {"Down", "", "key 0x241"}, {"Right", "", "key 0x242"},
      {"Left", "", "key 0x243"}, {"Home", "", "key 0x245"}, {"End", "", "key 0x246"},
      {"PgUp", "", "key 0x24A"}, {"PgDn", "", "key 0x24B"}, {"Insert", "", "key 0x24C"},
      {"Delete", "", "key 0x24D"}, {"BTab", "", "key 0x249"}, {"Tab", "", "key 0x009"},
      {"Backspace", "", "key 0x244"}, {"Enter", "", "key 0x00A"},
      {"Esc", "", "key 0x01B"},
      {"Alt-Q", "", "key 0x25E"}, {"Alt-M", "", "key 0x25A"}, {"Alt-A", "", "key 0x24E"},
      {"Alt-Z", "", "key 0x267"},
      {"Ctrl-C", "", "key 0x003"},  // a key, not an interrupt
      {"x", "", "key 0x078"},
      {"F11", "", "key -1"}, {"F12", "", "key -1"}, {"C-Up", "", "key -1"},
      {"M-1", "", "key -1"},
  }, count);
}

TEST_F(KeyEchoTest, KeysAsOtherTerminalsSendThem) {
  TmuxSession& tmux = startKeyEcho();
  int count = 0;
  expectKeys(tmux, {
      {"", "\x1b[H", "key 0x245"},      // xterm Home
      {"", "\x1b[F", "key 0x246"},      // xterm End
      {"", "\x1bOA", "key 0x240"},      // application cursor keys
      {"", "\x1b[[A", "key 0x201"},     // Linux console F1
      {"", "\x1b[[E", "key 0x205"},     // Linux console F5
      {"", "\x1b[11~", "key 0x201"},    // rxvt F1
      {"", "\x1b[7~", "key 0x245"},     // rxvt Home
      {"", "\x1b[1;2B", "key 0x241"},   // Shift-Down
      {"", "\x08", "key 0x244"},        // Backspace as ^H
      {"", "\n", "key 0x00A"},          // Enter as LF
      {"", "\xf1", "key 0x25E"},        // Alt-Q with the meta bit
      {"", "\x1bQ", "key 0x25E"},       // Alt-Shift-Q
      {"", "\xc3\xa9", "key -1"},       // é: text, not table data
      {"", "\x1b[1;5C", "key -1"},      // Ctrl-Right
  }, count);
}

TEST_F(KeyEchoTest, CtrlQEndsWithStatusZero) {
  TmuxSession& tmux = startKeyEcho();
  tmux.sendKeys({"Ctrl-Q"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(markerText(), "end\n");
}

}  // namespace
}  // namespace quillon::e2e
