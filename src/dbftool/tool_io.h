#pragma once
// What a dbftool command works with: its standard streams, and the exit
// statuses every command answers.

#include <iosfwd>

namespace quillon {

inline constexpr int kExitOk = 0;
// A check found problems, or input was refused (nothing was written).
inline constexpr int kExitProblems = 1;
// A usage error, a table that cannot be opened, or a failed engine operation.
inline constexpr int kExitFailure = 2;

struct ToolIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

}  // namespace quillon
