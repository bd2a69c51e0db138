#pragma once
// The signal handlers of the terminal session.
//
// SIGINT, SIGTERM, SIGHUP and SIGWINCH are only noted: the handler writes the
// signal number into a pipe, and the keyboard's wait sees the pipe become
// readable; the session then does the work outside the handler.
//
// The fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT) give
// the terminal back at once, from state saved beforehand and with calls that
// are safe in a handler (tcsetattr and write), and then die with the signal's
// previous action, so the exit status tells what happened.
//
// There is one set of handlers per process.

#include <termios.h>

#include <string>
#include <string_view>

namespace quillon {

// Installs the handlers (the previous ones are kept for removeSignalHandlers).
// Answers false with a message when the pipe cannot be made.
bool installSignalHandlers(std::string& error);
void removeSignalHandlers();

// Read end of the pipe: readable while a noted signal waits.
int signalWakeDescriptor();

// The next noted signal, 0 when none is waiting. Never blocks.
int takeSignal();

// What the fatal handlers restore: the modes of terminal descriptor fd and
// the bytes that reset the screen (leave the alternate screen, show the
// cursor, plain attributes). The bytes are cut at 255.
void setEmergencyRestore(int fd, const termios& modes, std::string_view reset);
void clearEmergencyRestore();

}  // namespace quillon
