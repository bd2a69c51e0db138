// What the program draws arrives on a real terminal: code page 437 frames and
// symbols as Unicode (or the terminal's line-drawing set), PC colours as the
// terminal's colours, and a resize redraws instead of crashing.

#include <string>

#include "keyecho_fixture.h"

namespace quillon::e2e {
namespace {

const std::string kEsc = "\x1b";

TEST_F(KeyEchoTest, FramesAndSymbolsAsUnicode) {
  TmuxSession& tmux = startKeyEcho();
  std::string screen = tmux.capture();
  for (const char* text : {"╔═══", "═╗", "║ pid", "╚═══", "═╝", "░▒▓█", "Çüé ±≥ ☺", "║───", "─║",
                           " Key echo "}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << " not in:\n" << screen;
  }
}

// The colours of the cells on a 256-colour terminal (exact), an 8-colour one
// (bright forms bold), without colours (NO_COLOR) and on a monochrome
// terminal (attributes in place of colours, terminal_colors.h).
struct ColorCase {
  const char* name;
  const char* term;
  std::vector<std::string> environment;
  std::vector<std::string> expected;  // in the coloured capture
  std::vector<std::string> absent;
};

class KeyEchoColors : public KeyEchoTest, public testing::WithParamInterface<ColorCase> {};

TEST_P(KeyEchoColors, ColoursAsTheTerminalCanShowThem) {
  TmuxOptions options;
  options.term = GetParam().term;
  options.environment = GetParam().environment;
  TmuxSession& tmux = startKeyEcho(options);
  std::string screen = tmux.captureWithColors();
  for (const std::string& text : GetParam().expected) {
    EXPECT_NE(screen.find(text), std::string::npos) << "missing " << testing::PrintToString(text)
                                                    << " in:\n" << testing::PrintToString(screen);
  }
  for (const std::string& text : GetParam().absent) {
    EXPECT_EQ(screen.find(text), std::string::npos) << "unexpected " << testing::PrintToString(text);
  }
}

// Every foreground colour, normal and bright.
std::vector<std::string> colourCodes(int base) {
  std::vector<std::string> codes;
  for (int i = 0; i < 8; ++i) codes.push_back(kEsc + "[" + std::to_string(base + i) + "m");
  return codes;
}
std::vector<std::string> allColourCodes() {
  std::vector<std::string> codes = colourCodes(30);
  for (const std::string& c : colourCodes(90)) codes.push_back(c);
  return codes;
}

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Terminals, KeyEchoColors,
    testing::Values(
        ColorCase{"xterm256", "xterm-256color", {},
                  {kEsc + "[96m╔", kEsc + "[94m Key echo ", kEsc + "[93mCtrl-Q ends",
                   kEsc + "[32m░▒▓█", kEsc + "[91mÇüé", kEsc + "[37mpid"},
                  {kEsc + "[1m", kEsc + "[7m"}},
        ColorCase{"xterm8", "xterm", {},
                  {kEsc + "[1m" + kEsc + "[36m╔", kEsc + "[34m Key echo ",
                   kEsc + "[1m" + kEsc + "[33mCtrl-Q ends", kEsc + "[32m░▒▓█",
                   kEsc + "[1m" + kEsc + "[31mÇüé"},
                  colourCodes(90)},
        // Without colours: the light cyan frame reverse, the light blue
        // title bold on it, yellow bold, light red bold and underlined.
        ColorCase{"nocolor", "xterm-256color", {"NO_COLOR=1"},
                  {kEsc + "[7m╔", kEsc + "[1m Key echo ", kEsc + "[1mCtrl-Q ends",
                   kEsc + "[1;4mÇüé"},
                  allColourCodes()},
        ColorCase{"monochrome", "vt100", {},
                  {kEsc + "[7m╔", kEsc + "[1m Key echo ", kEsc + "[1mCtrl-Q ends",
                   kEsc + "[1;4mÇüé"},
                  allColourCodes()}),
    [](const testing::TestParamInfo<ColorCase>& param) { return std::string(param.param.name); });

TEST_F(KeyEchoTest, LocaleWithoutUtf8DrawsWithTheLineDrawingSet) {
  TmuxOptions options;
  options.environment = {"LC_ALL=C", "LANG=C"};
  TmuxSession& tmux = startKeyEcho(options);
  std::string screen = tmux.captureWithColors();
  // SO selects the line-drawing set: l and q are a corner and a line there;
  // double lines become single ones.
  EXPECT_NE(screen.find("\x0elqqqq"), std::string::npos) << testing::PrintToString(screen);
  EXPECT_NE(screen.find("qqqqk"), std::string::npos);
  EXPECT_NE(screen.find("\x0ex"), std::string::npos);
  // Accented letters become plain ones; no UTF-8 reaches the terminal.
  EXPECT_NE(screen.find("Cue"), std::string::npos);
  EXPECT_EQ(screen.find("\xe2\x95"), std::string::npos);
}

TEST_F(KeyEchoTest, ResizeRedrawsWhatFitsAndKeepsWorking) {
  TmuxSession& tmux = startKeyEcho();
  // Below 80 x 25 the size notice stands in place of the grid.
  tmux.resize(40, 10);
  ASSERT_TRUE(tmux.waitForText("this one is 40×10"));
  std::string small = tmux.capture();
  EXPECT_EQ(small.find("Ctrl-Q ends"), std::string::npos) << small;
  tmux.resize(100, 30);
  ASSERT_TRUE(tmux.waitForText("═╗"));
  EXPECT_NE(tmux.capture().find("═╝"), std::string::npos);
  // The grid keeps the size it had at start.
  EXPECT_NE(tmux.capture().find("size 25x80"), std::string::npos);
  tmux.sendKeys({"F3"});
  EXPECT_TRUE(tmux.waitForText("#1 key 0x203 "));
}

TEST_F(KeyEchoTest, TerminalThatCannotBeUsedEndsWithAMessageNamingIt) {
  struct Case {
    const char* term;
    const char* message;
  };
  const Case cases[] = {
      {"no-such-terminal",
       "cannot open the terminal: TERM=no-such-terminal is not a terminal type this system knows"},
      {"dumb", "cannot use the terminal: TERM=dumb cannot position the cursor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TmuxOptions options;
    options.term = c.term;
    options.columns = 120;  // the message on one line
    tmux_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(tmux_->start({E2E_KEYECHO, marker()}));
    EXPECT_EQ(tmux_->waitForExit(), 1);
    EXPECT_TRUE(tmux_->waitForText(std::string("e2e_keyecho: ") + c.message));
  }
}

}  // namespace
}  // namespace quillon::e2e
