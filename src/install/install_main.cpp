// The installer: run from the distribution directory, it installs the files
// its install profile lists into the directory the user chooses.
//
// install        (no arguments; the install profile lies beside it)

#include "install/install_codes.h"
#include "install/installer.h"
#include "platform/process.h"
#include "platform/terminal_session.h"
#include "tui/screen.h"

int main() {
  using namespace quillon;
  auto session = startTerminalSessionOrExit("install");
  // Alt-X while the terminal is too small ends the run unfinished, as Cancel.
  session->setQuitStatus(install_code::kNotStarted);
  int status;
  {
    Screen screen;
    setRunningScreen(&screen);
    status = runInstaller(screen, executablePath());
  }
  session->end();
  return status;
}
