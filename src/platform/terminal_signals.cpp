#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quillon {

namespace {

constexpr int kNotedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// State the handlers read. Written only while the handlers cannot run
// (before they are installed, or with the fatal ones blocked).
int g_pipe[2] = {-1, -1};
bool g_installed = false;
struct sigaction g_previous[NSIG];

volatile sig_atomic_t g_restoreArmed = 0;
int g_restoreFd = -1;
termios g_restoreModes;
char g_restoreBytes[256];
size_t g_restoreLength = 0;

// The fatal handlers run on their own stack, so a stack overflow is caught too.
alignas(16) char g_alternateStack[64 * 1024];

void noteSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a wake-up; dropping this one loses nothing.
  [[maybe_unused]] ssize_t ignored = ::write(g_pipe[1], &byte, 1);
  errno = savedErrno;
}

void emergencyRestore() {
  if (g_restoreArmed == 0) return;
  g_restoreArmed = 0;
  ::tcsetattr(g_restoreFd, TCSAFLUSH, &g_restoreModes);
  size_t done = 0;
  while (done < g_restoreLength) {
    ssize_t n = ::write(g_restoreFd, g_restoreBytes + done, g_restoreLength - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

void fatalSignal(int signal, siginfo_t* info, void*) {
  emergencyRestore();
  ::sigaction(signal, &g_previous[signal], nullptr);
  // A signal that was sent (kill, abort) is sent again, to the previous
  // action once this handler returns. A fault recurs by itself when the
  // faulting instruction runs again.
  if (info == nullptr || info->si_code <= 0 || signal == SIGABRT || signal == SIGQUIT) {
    ::raise(signal);
  }
}

}  // namespace

bool installSignalHandlers(std::string& error) {
  if (g_installed) return true;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot create the signal pipe: ") + std::strerror(errno);
    return false;
  }
  stack_t stack{};
  stack.ss_sp = g_alternateStack;
  stack.ss_size = sizeof g_alternateStack;
  ::sigaltstack(&stack, nullptr);

  struct sigaction noted{};
  noted.sa_handler = noteSignal;
  sigemptyset(&noted.sa_mask);
  noted.sa_flags = SA_RESTART;
  for (int s : kNotedSignals) ::sigaction(s, &noted, &g_previous[s]);

  struct sigaction fatal{};
  fatal.sa_sigaction = fatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (int s : kFatalSignals) sigaddset(&fatal.sa_mask, s);
  fatal.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (int s : kFatalSignals) ::sigaction(s, &fatal, &g_previous[s]);
  g_installed = true;
  return true;
}

void removeSignalHandlers() {
  if (!g_installed) return;
  for (int s : kNotedSignals) ::sigaction(s, &g_previous[s], nullptr);
  for (int s : kFatalSignals) ::sigaction(s, &g_previous[s], nullptr);
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
  g_installed = false;
}

int signalWakeDescriptor() { return g_pipe[0]; }

int takeSignal() {
  if (g_pipe[0] < 0) return 0;
  unsigned char byte = 0;
  for (;;) {
    ssize_t n = ::read(g_pipe[0], &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return 0;
  }
}

void setEmergencyRestore(int fd, const termios& modes, std::string_view reset) {
  g_restoreArmed = 0;
  g_restoreFd = fd;
  g_restoreModes = modes;
  g_restoreLength = std::min(reset.size(), sizeof g_restoreBytes - 1);
  std::memcpy(g_restoreBytes, reset.data(), g_restoreLength);
  g_restoreArmed = 1;
}

void clearEmergencyRestore() { g_restoreArmed = 0; }

}  // namespace quillon
