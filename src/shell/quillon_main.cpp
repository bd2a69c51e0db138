// quillon: the records manager.
//
//   quillon [PROFILE]    PROFILE: the profile file; without it the program's
//                        own path with the extension INI
//   quillon --help | --version
//
// The terminal session is started first, so that the application screen
// takes its size from the terminal; both are function-local statics. The
// screen's windows and the environment (its tables) are torn down before
// main returns, while everything they use is still there; the terminal is
// given back after that. A termination signal (SIGTERM, SIGHUP) closes the
// windows and tables the same way before the session restores the terminal
// and ends the program; so does Alt-X while the terminal is too small for
// the screen. Tables that could not be closed cleanly are named on standard
// error once the terminal is back, and the exit status is then not 0 (the
// engine's error code after Exit or Alt-X, 128 + the signal after a signal).

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/process.h"
#include "platform/terminal_session.h"
#include "shell/app_screen.h"
#include "shell/startup.h"
#include "shell/table_closing.h"

namespace {

constexpr char kUsage[] =
    "Usage: quillon [PROFILE]\n"
    "Keeps contact cards, cheque-book accounts and vehicle mileage in dBASE\n"
    "tables, in a text-mode window.\n"
    "\n"
    "  PROFILE    the profile (INI file) naming the tables and settings;\n"
    "             default: the program's own path with the extension INI\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// Answers true (and has printed) when argv asks for help or the version.
bool printedInformation(int argc, char** argv) {
  if (argc < 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("quillon %s\n", QUILLON_VERSION);
    return true;
  }
  return false;
}

// Closes the screen's windows and tables. Tables that could not be closed
// cleanly are named on the restored terminal and make a run that ended
// well a failure: the first one's engine code, otherwise `status`.
int closeDown(quillon::AppScreen& screen, quillon::TerminalSession& session, int status) {
  const std::vector<quillon::UnclosedTable> unclosed = screen.shutDown();
  if (unclosed.empty()) return status;
  session.addExitMessage(quillon::unclosedTablesReport("quillon", unclosed));
  return status == 0 ? unclosed.front().code : status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillon;
  if (printedInformation(argc, argv)) return 0;

  static std::unique_ptr<TerminalSession> session = startTerminalSessionOrExit("quillon");
  static AppScreen screen;
  setTerminationHook([](int signal) {
    const int status = closeDown(screen, *session, 0);
    // Alt-X at the size notice is the user's own end, like Exit.
    if (signal == 0 && status != 0) session->setQuitStatus(status);
  });

  std::string programPath = executablePath();
  if (programPath.empty()) programPath = argv[0];
  int status = startQuillon(screen, argc, argv, std::move(programPath));
  status = closeDown(screen, *session, status);
  session->end();
  return status;
}
