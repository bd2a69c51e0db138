#pragma once
// Process services: the open-file limit and the program's own path.

#include <string>

namespace quillon {

// Raises the soft open-file limit (RLIMIT_NOFILE) to at least `wanted` where
// the hard limit allows (never lowers it) and answers how many descriptors
// the process may have open afterwards (the soft limit).
long raiseFileHandleLimit(long wanted);

// The absolute path of the running executable (/proc/self/exe), or "" when
// it cannot be read.
std::string executablePath();

}  // namespace quillon
