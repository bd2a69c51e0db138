// Every way out gives the terminal back: the alternate screen is left, the
// cursor shows, the terminal modes are what they were before (the shell that
// started the program works as before), and the exit status tells the truth.

#include <signal.h>

#include <string>

#include "keyecho_fixture.h"

namespace quillon::e2e {
namespace {

// Runs the program from the shell, with the shell's terminal modes saved
// before and compared after.
class KeyEchoFromShell : public KeyEchoTest {
 protected:
  void launch() {
    TmuxSession& tmux = startShell();
    tmux.type("stty -g > before; '" + std::string(E2E_KEYECHO) + "' marker.txt; echo \"status=$?\"");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("Ctrl-Q ends"));
    EXPECT_EQ(tmux.query("#{alternate_on}"), "1");
  }

  // After the program: back on the shell's screen with the cursor shown,
  // modes unchanged, and typed text echoed by the terminal. withMessage:
  // the program's exit message stands on that screen, before the status.
  void expectTerminalGivenBack(const std::string& status, bool withMessage = true) {
    TmuxSession& tmux = *tmux_;
    ASSERT_TRUE(tmux.waitForText("status=" + status + "\n"));
    const std::string shell = tmux.capture();
    if (withMessage) {
      EXPECT_NE(shell.find("keyecho: goodbye\nstatus=" + status), std::string::npos) << shell;
    }
    EXPECT_EQ(tmux.query("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.query("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux.capture().find("Ctrl-Q ends"), std::string::npos) << "program screen left behind";
    tmux.type("stty -g > after; cmp -s before after && echo modes-restored");
    tmux.sendKeys({"Enter"});
    EXPECT_TRUE(tmux.waitForText("\nmodes-restored"));
    EXPECT_TRUE(tmux.waitForText("cmp -s before after"));  // the typed line was echoed
  }
};

TEST_F(KeyEchoFromShell, NormalEnd) {
  launch();
  tmux_->sendKeys({"Ctrl-Q"});
  expectTerminalGivenBack("0");
  EXPECT_EQ(markerText(), "end\n");
}

struct SignalCase {
  const char* name;
  int signal;
  const char* status;
  const char* marker;  // what the termination hook wrote
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class KeyEchoSignals : public KeyEchoFromShell, public testing::WithParamInterface<SignalCase> {};

TEST_P(KeyEchoSignals, TerminalRestoredAndStatusTellsTheSignal) {
  launch();
  int pid = programPid();
  ASSERT_GT(pid, 0) << tmux_->capture();
  ASSERT_EQ(::kill(pid, GetParam().signal), 0);
  // A fatal signal resets the terminal at once, and leaves no message.
  const bool terminated = *GetParam().marker != '\0';
  expectTerminalGivenBack(GetParam().status, terminated);
  EXPECT_EQ(markerText(), GetParam().marker);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, KeyEchoSignals,
    testing::Values(
        // Termination signals: the hook runs, then exit with 128 + signal.
        SignalCase{"Term", SIGTERM, "143", "hook 15\n"},
        SignalCase{"Int", SIGINT, "130", "hook 2\n"},
        SignalCase{"Hup", SIGHUP, "129", "hook 1\n"},
        // Fatal signals: reset at once, then the signal's own death.
        SignalCase{"Segv", SIGSEGV, "139", ""},
        SignalCase{"Abrt", SIGABRT, "134", ""},
        SignalCase{"Fpe", SIGFPE, "136", ""}),
    [](const testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

TEST_F(KeyEchoFromShell, ResizeIsNotATermination) {
  launch();
  // Each size is waited for, as a person would see it before typing (tmux
  // may hand a key over before the terminal's new size).
  tmux_->resize(60, 20);
  ASSERT_TRUE(tmux_->waitForText("this one is 60\u00D720"));
  tmux_->resize(80, 25);
  ASSERT_TRUE(tmux_->waitForText("Ctrl-Q ends"));
  tmux_->sendKeys({"F4"});
  ASSERT_TRUE(tmux_->waitForText("#1 key 0x204 "));
  tmux_->sendKeys({"Ctrl-Q"});
  expectTerminalGivenBack("0");
}

}  // namespace
}  // namespace quillon::e2e
