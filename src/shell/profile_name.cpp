/*
 * Takes the profile's name from argv, even an empty argument, before deriving one from
 * programPath.
 */
#include "shell/profile_name.h"

#include "platform/dos_path.h"

namespace quillon {

std::string profileFileName(int argc, const char* const* argv, std::string_view programPath) {
  if (argc > 1 && argv[1] != nullptr) return argv[1];
  return replaceExtension(programPath, "INI");
}

}  // namespace quillon
