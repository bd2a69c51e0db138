#pragma once
// The start-up of the main program, in this order: the running screen, the
// engine's error hook, the file-handle check, the program path, the profile
// file name and store (with one "Profile Error" report of the lines it could
// not read), the engine environment, the main menu; then the screen's
// message loop until Exit.
//
// Answers the program's status: 0 after Exit (or when the menu bar cannot
// be allocated), -920 when the profile store or the environment cannot be
// allocated, or the environment's error code when its construction left
// one. With fewer than 31 file handles it shows "Not enough file handles
// available; minimum=31" titled with the program path and ends the process
// with status -1.
//
// REQUIRES: the display and keyboard are installed (the terminal session is
// up) before `screen` was created.

#include <cstdint>
#include <string>

namespace quillon {

class AppScreen;

inline constexpr long kMinimumFileHandles = 31;

// programPath: the absolute path of the running executable (its About
// notice, and the profile beside it when no argument names one).
int16_t startQuillon(AppScreen& screen, int argc, const char* const* argv,
                     std::string programPath);

}  // namespace quillon
