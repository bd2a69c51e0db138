#pragma once
// The problems an import finds in its input, in fixed memory: the first
// kListedRows by line are kept, the rest only counted, whatever order they
// are found in. list() writes them by line ("dbftool import: line 7: ...")
// and counts the rest.

#include <cstddef>
#include <cstdint>
#include <queue>
#include <string>

#include "dbftool/tool_io.h"

namespace quillon {

class InputProblems {
 public:
  // Problems listed before the rest are only counted.
  static constexpr size_t kListedRows = 20;

  void add(long line, std::string text);
  size_t count() const { return count_; }
  // Writes the kept problems, prefix before each ("dbftool import: ").
  void list(ToolIo& io, const char* prefix = "dbftool import: ");

 private:
  struct Problem {
    long line;
    uint64_t sequence;
    std::string text;
    bool operator<(const Problem& o) const {
      return line != o.line ? line < o.line : sequence < o.sequence;
    }
  };
  std::priority_queue<Problem> kept_;  // the greatest on top, to be dropped
  uint64_t sequence_ = 0;
  size_t count_ = 0;
};

}  // namespace quillon
