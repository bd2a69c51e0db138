#include "dbftool/problem_list.h"

#include <ostream>

namespace quillon {

void ProblemList::add(const std::string& problem) {
  if (all_ || count_ < kListedProblems) *out_ << prefix_ << problem << "\n";
  ++count_;
}

void ProblemList::finish() {
  if (all_ || count_ <= kListedProblems) return;
  *out_ << prefix_ << "... and " << count_ - kListedProblems << " more problems\n";
}

}  // namespace quillon
