/*
 * Asks the system for the descriptor limit and the program's path, answering 0 or an empty string
 * when the query fails.
 */
#include "platform/process.h"

#include <limits.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quillon {

long raiseFileHandleLimit(long wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  // A negative count would turn into a huge unsigned one, so it counts as 0 and raises nothing.
  const rlim_t want = wanted > 0 ? static_cast<rlim_t>(wanted) : 0;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < want) {
    rlimit raised = limit;
    raised.rlim_cur = (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= want)
                          ? want
                          : limit.rlim_max;
    // If the system refuses, limit keeps the old value and that is answered.
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > static_cast<rlim_t>(LONG_MAX)) {
    return LONG_MAX;
  }
  return static_cast<long>(limit.rlim_cur);
}

std::string executablePath() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts a long path without an error, so a full buffer counts as failure.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace quillon
