#pragma once
// The check of the install profile's paths before the installation starts.
// Every directory to create (SUBDIRS), every file to copy and where it goes
// (FILES) and both names of section PROFILE are paths relative to the
// distribution directory (sources) or the target directory (destinations).
// An entry that would reach outside its directory ends the run with code 18
// before anything is created, copied or changed.

#include <cstdint>
#include <string_view>

#include "install/install_context.h"

namespace quillon {

class InstallUi;

// Whether a relative path from the install profile stays inside the
// directory it is taken from: not absolute ("\X", "/X"), no drive ("C:X"),
// no ".." component (with "\" or "/" between components). "." and empty
// components are harmless.
bool staysInside(std::string_view path);

// 0 when every SUBDIRS, FILES and PROFILE entry stays inside; otherwise 18
// after a progress line naming the first entry that does not, for example
// "Error: FILES entry F1=../X leaves the distribution directory".
// REQUIRES: context.profile is loaded.
int16_t checkProfileEntries(InstallUi& ui, const InstallContext& context);

}  // namespace quillon
