#pragma once
// The problems dbftool check finds in one part of a table (its records, or
// one tag), written to the output as they are found: every one when all
// are asked for, else the first kListedProblems, and finish() counts the
// rest ("CHCKB4: ... and 10 more problems"). Nothing is kept but the
// count, so a table with millions of faults is checked in fixed memory.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace quillon {

inline constexpr size_t kListedProblems = 20;

class ProblemList {
 public:
  // `prefix` starts every line ("CHCKB4: "), "" for none.
  ProblemList(std::ostream& out, std::string prefix, bool all)
      : out_(&out), prefix_(std::move(prefix)), all_(all) {}

  void add(const std::string& problem);
  // Writes the line that counts the problems not listed, if any.
  void finish();
  size_t count() const { return count_; }

 private:
  std::ostream* out_;
  std::string prefix_;
  bool all_;
  size_t count_ = 0;
};

}  // namespace quillon
