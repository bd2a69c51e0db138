#pragma once
// The installer's run from start to end, on the screen given:
//
// 1. The install profile is the installer's own path with its extension
//    replaced by INI (found without regard to case). An unknown path gives
//    "Install initialization error", a missing or empty profile "Install
//    profile not found or invalid"; both end the run with status 1.
// 2. The install dialog asks for the boot drive (default "C") and the
//    target directory (default "C:\ZOZUZAV"); anything but Ok ends the run
//    with status 1 and no message. The target is cleaned (trimmed, one
//    trailing backslash removed).
// 3. The five steps run in order. After all of them "Installation Complete";
//    after the first that fails, the line of install.msg for its code or
//    the default error text. The status is the step's code (0 on success).
//
// All messages are message boxes titled "Velmora Installer".

#include <string_view>

namespace quillon {

class Screen;

int runInstaller(Screen& screen, std::string_view installerPath);

}  // namespace quillon
