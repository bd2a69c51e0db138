/*
 * Writes each problem at once or keeps the first ones until finish(), which must be called last
 * for the kept lines and the count of the rest to appear.
 */
#include "dbftool/problem_list.h"

#include <ostream>

#include "dbftool/count_text.h"

namespace quillon {

void ProblemList::add(const std::string& problem) {
  ++count_;
  if (all_) {
    *out_ << prefix_ << problem << "\n";
  } else if (kept_.size() < kListedProblems) {
    kept_.push_back(problem);
  }
}

void ProblemList::finish() {
  for (const std::string& p : kept_) *out_ << prefix_ << p << "\n";
  kept_.clear();
  if (!all_ && count_ > kListedProblems) {
    *out_ << prefix_ << "... and "
          << counted(count_ - kListedProblems, "more problem") << "\n";
  }
}

}  // namespace quillon
