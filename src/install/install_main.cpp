// The installer: run from the distribution directory, it installs the files
// its install profile lists into the directory the user chooses.
//
// install        (no arguments; the install profile lies beside it)

#include "install/installer.h"
#include "platform/process.h"
#include "platform/terminal_session.h"
#include "tui/screen.h"

int main() {
  using namespace quillon;
  auto session = startTerminalSessionOrExit("install");
  int status;
  {
    Screen screen;
    setRunningScreen(&screen);
    status = runInstaller(screen, executablePath());
  }
  session->end();
  return status;
}
