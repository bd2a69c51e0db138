#pragma once
// The program on the real terminal: starts curses on standard input and
// output (raw input, no echo, no translation, alternate screen), installs the
// terminal display and keyboard for display() and readKey(), and gives the
// terminal back on every way out:
//
// - when the session ends (end() or its destructor), or the program calls exit();
// - on SIGINT, SIGTERM or SIGHUP, or when the terminal input ends: the next
//   key wait sees it, calls the termination hook (so the program can write
//   its pending records and close its tables), gives the terminal back and
//   exits with status 128 + the signal number;
// - on a fatal signal: the terminal is reset at once and the signal kills the
//   program as it would have (terminal_signals.h).
//
// A resize (SIGWINCH) redraws the display and the key wait goes on.
// Ctrl-C is the key 3: the keyboard sends no signals in raw mode.
//
// While the terminal is smaller than the layout the display shows its size
// notice (terminal_display.h) and the keyboard drops every key but Alt-X,
// which ends the program the way a termination signal does: the hook is
// called (with 0), the terminal given back, and the program exits with the
// quit status (0 unless setQuitStatus changed it).
//
// One session per process.

#include <functional>
#include <memory>
#include <string>

namespace quillon {

class Display;
class Keyboard;
class TerminalDisplay;
class TerminalKeyboard;

class TerminalSession {
 public:
  // Starts the terminal. On failure answers null with a message in error
  // (not a terminal, a terminal type curses does not know, ...).
  static std::unique_ptr<TerminalSession> start(std::string& error);

  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  TerminalDisplay& display() { return *display_; }
  TerminalKeyboard& keyboard() { return *keyboard_; }

  // Gives the terminal back. Idempotent. Afterwards the display draws
  // nothing and the keyboard answers -1, and the exit messages are written.
  void end();

  // Text for standard error once the terminal is back (what the screen
  // could not tell any more, such as tables left unclosed), written by end()
  // in the order added, also on the way out after a termination signal.
  // After end() it is written at once.
  void addExitMessage(std::string text);

  // The exit status after Alt-X at the size notice.
  void setQuitStatus(int status) { quitStatus_ = status; }

 private:
  TerminalSession();
  void handleSignals();
  void resize();
  [[noreturn]] void terminate(int signal);
  void writeExitMessages();

  void* screen_ = nullptr;  // the curses SCREEN
  std::unique_ptr<TerminalDisplay> display_;
  std::unique_ptr<TerminalKeyboard> keyboard_;
  Display* previousDisplay_ = nullptr;
  Keyboard* previousKeyboard_ = nullptr;
  bool acceptKey(int16_t key);

  bool ended_ = false;
  bool terminating_ = false;
  int quitStatus_ = 0;
  std::string exitMessages_;
};

// Starts the session, or ends the program with the message on standard error
// and status 1. program names the program in the message.
std::unique_ptr<TerminalSession> startTerminalSessionOrExit(const char* program);

// The hook called before the program ends on a termination signal (with its
// number; SIGHUP when the terminal went away; 0 for Alt-X at the size
// notice), while the terminal is still up. Replaces the previous hook; an
// empty function removes it.
void setTerminationHook(std::function<void(int signal)> hook);

}  // namespace quillon
