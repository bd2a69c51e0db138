#pragma once
// PrintStream: the output of one print job: a printer port's device, file
// or command (printer_port.h), or a file named by the user, which is
// appended to (created when missing, never truncated).
//
// Text arrives in code page 437. encode() turns it into the bytes the
// destination takes: UTF-8 (every code as its Unicode form, box drawing
// and the PC glyphs of the control codes included), or with
// QUILLON_PRINT_CHARSET=cp437 the PC character set's bytes as they stand.
// Line ends and form feeds are the caller's and written as given.
//
// A command runs without a shell, its standard input a pipe from the job,
// its standard output and error /dev/null (they must not write over the
// screen). A command that stops reading makes a write fail with EPIPE:
// SIGPIPE is held back around the write and the signal it raised taken
// away, so the program never ends by it. A command that neither reads nor
// ends within the time-out fails the job (ETIMEDOUT) and is killed;
// closing waits for its end, and an exit status other than 0, or a death
// by a signal, is a failed job (EIO).
//
// Results: 0 or an errno value; nothing throws. Writes to files go through
// the fault hook of file.h.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace quillon {

enum class PrintCharset : uint8_t { kUtf8, kCp437 };

// kCp437 when QUILLON_PRINT_CHARSET is "cp437" (any letter case), else
// kUtf8.
PrintCharset printCharsetFromEnvironment();

class PrintStream {
 public:
  static constexpr int kDefaultTimeoutMs = 30000;

  // The character set comes from the environment.
  PrintStream();
  explicit PrintStream(PrintCharset charset);
  ~PrintStream();  // closes; the result is lost, call close() to see it
  PrintStream(const PrintStream&) = delete;
  PrintStream& operator=(const PrintStream&) = delete;

  // A port name (printerPortNumber) opens that port's target: ENXIO when
  // it has none. Any other name is a file (a program path) opened for
  // appending; on a drive of its default directory that directory is
  // made first (ensureDriveDirectory). A stream already open is closed
  // first (its result lost).
  int open(std::string_view destination);
  int openTarget(const PrinterTarget& target);
  bool isOpen() const { return fd_ >= 0; }

  // Appends cp437 text to out in the stream's character set.
  void encode(std::string_view cp437, std::string& out) const;
  // Writes the bytes as they stand. REQUIRES: open.
  int write(std::string_view bytes);
  // Closes the destination; for a command, waits for its end. The first
  // failure of the close or of the command; 0 when it was not open.
  int close();

  PrintCharset charset() const { return charset_; }
  // How long a command may neither read nor end (milliseconds).
  void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

 private:
  int openPath(const std::string& hostPath);
  int startCommand(const PrinterTarget& target);
  int writePipe(std::string_view bytes);
  int writeFile(std::string_view bytes);
  // Waits for the command's end (killing it after the time-out): 0 for an
  // exit status of 0, EIO otherwise.
  int reapChild();
  void killChild();

  PrintCharset charset_;
  int fd_ = -1;
  pid_t child_ = -1;
  int timeoutMs_ = kDefaultTimeoutMs;
  std::string path_;  // the host path of a file; "" for a command
};

}  // namespace quillon
