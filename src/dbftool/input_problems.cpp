/*
 * Keeps the problems that sort first by dropping the heap's greatest after a push, then writes
 * them in ascending order by walking the popped entries backwards.
 */
#include "dbftool/input_problems.h"

#include <ostream>
#include <vector>

#include "dbftool/count_text.h"

namespace quillon {

void InputProblems::add(long line, std::string text) {
  ++count_;
  kept_.push({line, sequence_++, std::move(text)});
  if (kept_.size() > kListedRows) kept_.pop();
}

void InputProblems::list(ToolIo& io, const char* prefix) {
  std::vector<Problem> sorted;
  // Popping empties the heap, so list() can write the kept texts just once.
  for (; !kept_.empty(); kept_.pop()) sorted.push_back(kept_.top());
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) io.err << prefix << it->text << "\n";
  if (count_ > sorted.size()) {
    io.err << prefix << "... and "
           << counted(count_ - sorted.size(), "more problem") << "\n";
  }
}

}  // namespace quillon
