#include "platform/terminal_session.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/no_destructor.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_display.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_signals.h"

// curses last: its macros must not reach the headers above.
#include <curses.h>

namespace quillon {

namespace {

// The running session (for exit()) and the hook; one of each per process.
TerminalSession* g_session = nullptr;
// Never destroyed: a signal may arrive while static objects are torn down.
std::function<void(int)>& terminationHook() {
  static NoDestructor<std::function<void(int)>> hook;
  return *hook;
}

void endAtExit() {
  if (g_session != nullptr) g_session->end();
}

// The bytes that give the screen back, taken from the terminal description
// while curses runs, for the fatal signal handlers. Padding ("$<5>") is for
// hardware terminals long gone and is dropped.
std::string resetSequence() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) continue;
    for (const char* p = value; *p != '\0'; ++p) {
      if (p[0] == '$' && p[1] == '<') {
        const char* close = std::strchr(p, '>');
        if (close != nullptr) {
          p = close;
          continue;
        }
      }
      bytes.push_back(*p);
    }
  }
  return bytes;
}

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Pairs 1-16: terminal colours 0-15 on the terminal's own background (black
// where the terminal cannot keep its default).
void initColorPairs(ColorMode mode) {
  const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
  const int count = mode == ColorMode::Colors16 ? 16 : 8;
  for (int c = 0; c < count && c + 1 < COLOR_PAIRS; ++c) {
    init_pair(static_cast<short>(c + 1), static_cast<short>(c), background);
  }
}

}  // namespace

TerminalSession::TerminalSession() = default;

std::unique_ptr<TerminalSession> TerminalSession::start(std::string& error) {
  if (g_session != nullptr) {
    error = "the terminal is already in use by this program";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  // Only the character type: the other categories would change how numbers
  // and dates are written and read (a decimal comma in printf, for one).
  setlocale(LC_CTYPE, "");
  const bool utf8 = localeIsUtf8();

  termios original{};
  tcgetattr(STDIN_FILENO, &original);
  // Before curses starts, so it leaves these signals to us.
  if (!installSignalHandlers(error)) return nullptr;

  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    removeSignalHandlers();
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
      error = "cannot open the terminal: TERM is not set";
    } else {
      error = std::string("cannot open the terminal: TERM=") + term +
              " is not a terminal type this system knows";
    }
    return nullptr;
  }
  // A terminal without cursor addressing (TERM=dumb, say) cannot show a
  // full screen of windows.
  const char* cup = tigetstr("cup");
  if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
    endwin();
    delscreen(screen);
    removeSignalHandlers();
    const char* term = std::getenv("TERM");
    error = std::string("cannot use the terminal: TERM=") + (term != nullptr ? term : "") +
            " cannot position the cursor; a full-screen terminal is needed";
    return nullptr;
  }
  std::unique_ptr<TerminalSession> session(new TerminalSession());
  session->screen_ = screen;
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(1);

  // Colours are started only when they will be used: NO_COLOR leaves the
  // terminal's colours alone altogether.
  const char* noColor = std::getenv("NO_COLOR");
  const bool wantColors = has_colors() && (noColor == nullptr || *noColor == '\0');
  const ColorMode mode = wantColors && start_color() == OK
                             ? chooseColorMode(true, COLORS, noColor)
                             : ColorMode::Monochrome;
  if (mode != ColorMode::Monochrome) initColorPairs(mode);
  setEmergencyRestore(STDOUT_FILENO, original, resetSequence());

  // A VT100 has no half-bright: monochrome then marks cyan another way.
  const bool dimShows = (termattrs() & A_DIM) != 0;
  session->display_ = std::make_unique<TerminalDisplay>(LINES, COLS, mode, utf8, dimShows);
  TerminalKeyboard::Options options;
  options.input = STDIN_FILENO;
  options.wake = signalWakeDescriptor();
  options.escapeDelayMs = escapeDelayFrom(std::getenv("ESCDELAY"));
  options.utf8 = utf8;
  TerminalSession* self = session.get();
  options.onWake = [self] { self->handleSignals(); };
  options.onInputClosed = [self] { self->terminate(SIGHUP); };
  options.accept = [self](int16_t key) { return self->acceptKey(key); };
  session->keyboard_ = std::make_unique<TerminalKeyboard>(std::move(options));

  session->previousDisplay_ = setDisplay(session->display_.get());
  session->previousKeyboard_ = setKeyboard(session->keyboard_.get());
  g_session = self;
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(endAtExit) == 0;

  werase(stdscr);
  wrefresh(stdscr);
  return session;
}

TerminalSession::~TerminalSession() {
  end();
  if (hasDisplay() && &quillon::display() == display_.get()) setDisplay(previousDisplay_);
  if (hasKeyboard() && &quillon::keyboard() == keyboard_.get()) setKeyboard(previousKeyboard_);
  if (screen_ != nullptr) delscreen(static_cast<SCREEN*>(screen_));
}

void TerminalSession::end() {
  if (ended_) return;
  ended_ = true;
  display_->detach();
  keyboard_->detach();
  clearEmergencyRestore();
  endwin();
  std::fflush(stdout);
  removeSignalHandlers();
  if (g_session == this) g_session = nullptr;
  writeExitMessages();
}

void TerminalSession::addExitMessage(std::string text) {
  exitMessages_ += text;
  if (ended_) writeExitMessages();
}

void TerminalSession::writeExitMessages() {
  if (exitMessages_.empty()) return;
  std::fputs(exitMessages_.c_str(), stderr);
  std::fflush(stderr);
  exitMessages_.clear();
}

void TerminalSession::handleSignals() {
  while (int signal = takeSignal()) {
    if (signal == SIGWINCH) {
      resize();
    } else if (!terminating_) {
      terminate(signal);
    }
  }
}

void TerminalSession::resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    display_->resized(size.ws_row, size.ws_col);
  }
}

bool TerminalSession::acceptKey(int16_t key) {
  if (!display_->showingSizeNotice()) return true;
  // A key typed just after the terminal grew may come before its SIGWINCH
  // is handled: the terminal's own size decides.
  resize();
  if (!display_->showingSizeNotice()) return true;
  if (key == key::alt('x') && !terminating_) terminate(0);
  return false;
}

void TerminalSession::terminate(int signal) {
  terminating_ = true;
  // A copy: the hook may replace itself.
  std::function<void(int)> hook = terminationHook();
  if (hook) hook(signal);
  end();
  std::exit(signal == 0 ? quitStatus_ : 128 + signal);
}

std::unique_ptr<TerminalSession> startTerminalSessionOrExit(const char* program) {
  std::string error;
  std::unique_ptr<TerminalSession> session = TerminalSession::start(error);
  if (session == nullptr) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    std::exit(1);
  }
  return session;
}

void setTerminationHook(std::function<void(int signal)> hook) { terminationHook() = std::move(hook); }

}  // namespace quillon
