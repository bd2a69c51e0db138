#pragma once
// Printer ports: where LPT1 to LPT4 print on this machine, and whether a
// port is ready.
//
// Port n (1 to 4) is mapped by the environment variable QUILLON_LPTn:
//   "|command args..."  the command, run without a shell: the words are
//                       split on blanks and the first is looked up on PATH
//                       (unless it holds a "/"); it receives the printed
//                       text on its standard input;
//   any other text      a device or file path (a program path, dos_path.h),
//                       opened for writing and appended to.
// An unset or empty QUILLON_LPT1 is the system's default printer through
// `lp` when lp is on PATH; any other unmapped port has no printer.
//
// Ready means: the path can be opened for writing (it exists and may be
// written, or it does not exist and its directory may be written), or the
// command is an executable file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct PrinterTarget {
  enum class Kind : uint8_t { kNone, kPath, kCommand };

  Kind kind = Kind::kNone;
  std::string path;               // kPath: the host path
  std::vector<std::string> argv;  // kCommand: the words, at least one
};

constexpr int kPrinterPorts = 4;

// The port a destination name names: 1 to 4 for "LPT1" to "LPT4" in any
// letter case (a trailing ":" allowed, as DOS took it), 0 for any other
// name.
int printerPortNumber(std::string_view name);

// Port (1 to 4) as the environment maps it now; kNone for another number.
PrinterTarget printerTarget(int port);

// The target of a "|command args..." text (the "|" optional): the words
// split on blanks and tabs; kNone when there is no word.
PrinterTarget commandTarget(std::string_view text);

// Whether the target can take output now (see above); false for kNone.
bool targetReady(const PrinterTarget& target);
bool printerReady(int port);

// The executable file that command word runs: the word itself when it
// holds a "/", else the first executable regular file of that name in the
// PATH directories ("/usr/bin:/bin" when PATH is unset; empty entries,
// the current directory, are skipped). "" when none.
std::string findExecutable(std::string_view word);

}  // namespace quillon
