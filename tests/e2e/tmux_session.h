#pragma once
// Drives a program in a detached tmux session, as a person at a terminal
// would: keys in, the screen out.
//
// Every session has its own tmux server (tmux -L <unique name>), so tests run
// in parallel; the destructor kills it. The program sees TERM=xterm-256color
// and a UTF-8 locale unless the options say otherwise, and an environment of
// its own (PATH, HOME, the locale, the sanitizer options, and what the
// options add), not the test's.
//
// Programs built with the sanitizers write their address and leak reports
// into a directory of the session's own (log_path); the destructor fails the
// test with every report found there, so a fault the scenario did not look
// for (a leak at exit, say) still fails it. An undefined-behaviour report
// (printed on the terminal) ends the program with status 1, which the
// scenario's exit check sees.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::e2e {

using std::chrono::milliseconds;

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  std::string term = "xterm-256color";
  std::vector<std::string> environment;  // "NAME=value": added or replaced
  std::string workingDirectory;          // empty: the test's own
};

class TmuxSession {
 public:
  explicit TmuxSession(TmuxOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Starts the program (argv[0] with its arguments, no shell) in the pane.
  testing::AssertionResult start(const std::vector<std::string>& argv);

  // Keys by name: F1-F12, Up, Down, Left, Right, Home, End, Insert, Delete,
  // PgUp, PgDn, Tab, BTab, Enter, Esc, Backspace, Space, Alt-X (sent as
  // ESC x), Ctrl-X, and tmux's own names with a modifier (C-Up, M-1). Any
  // other string is typed as it stands.
  void sendKeys(std::initializer_list<std::string_view> keys);
  // Text typed as it stands (no key names).
  void type(std::string_view text);
  // Raw bytes into the terminal, e.g. "\x1b[H".
  void sendBytes(std::string_view bytes);

  // The screen as text, one line per row (trailing blanks dropped).
  std::string capture();
  // The same with the lines that scrolled off the top before it.
  std::string captureWithHistory();
  // The screen with its colours and attributes as SGR escape sequences.
  std::string captureWithColors();

  // Waits until text is on the screen or has scrolled off it (or, for
  // waitForNoText, is no longer on the screen); on failure the message shows
  // the last screen.
  testing::AssertionResult waitForText(std::string_view text, milliseconds timeout = milliseconds(5000));
  testing::AssertionResult waitForNoText(std::string_view text, milliseconds timeout = milliseconds(5000));

  // Waits for the program to end: its exit status, or 128 + the signal that
  // killed it; -1 when it is still running after timeout.
  int waitForExit(milliseconds timeout = milliseconds(5000));

  // A tmux format for the pane, e.g. "#{cursor_flag}" or "#{alternate_on}".
  std::string query(std::string_view format);

  // Changes the window size as a terminal emulator would.
  void resize(int columns, int rows);

  // The bytes the pane's program has read so far, its terminal input among
  // them (rchar of /proc/PID/io). A scenario that must know keys were read
  // before it changes something else the program could notice first (a
  // resize, say) takes this before sending them and waits for it to grow.
  // Waiting for the bytes alone is not enough at start-up, when the program
  // reads its profile and tables with the notice or the screen already
  // shown: waitUntilIdle waits until it sleeps waiting for input and has
  // read nothing for a few samples.
  uint64_t bytesRead();
  testing::AssertionResult waitForBytesRead(uint64_t atLeast,
                                            milliseconds timeout = milliseconds(5000));
  testing::AssertionResult waitUntilIdle(milliseconds timeout = milliseconds(5000));

 private:
  struct Result {
    int status;
    std::string output;
  };
  Result tmux(std::vector<std::string> args);
  // Fails the test with each sanitizer report of the session's programs.
  void reportSanitizerLogs();
  // Captures every 20 ms until done accepts the screen (true) or timeout
  // passes (false); screen is the last capture.
  bool pollScreen(bool withHistory, const std::function<bool(const std::string&)>& done,
                  milliseconds timeout, std::string& screen);

  TmuxOptions options_;
  std::string socket_;
  std::string sanitizerLogs_;  // the reports' directory; empty when none was made
};

}  // namespace quillon::e2e
