#pragma once
// The problems dbftool check finds in one part of a table (its records, or
// one tag). With every one asked for, each is written as it is found;
// otherwise the first kListedProblems are kept and written by finish(),
// which counts the rest ("CHCKB4: ... and 10 more problems"). Memory stays
// fixed either way, so a table with millions of faults is checked in it,
// and parts checked side by side still list their problems one part after
// the other.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace quillon {

inline constexpr size_t kListedProblems = 20;

class ProblemList {
 public:
  // `prefix` starts every line ("CHCKB4: "), "" for none.
  ProblemList(std::ostream& out, std::string prefix, bool all)
      : out_(&out), prefix_(std::move(prefix)), all_(all) {}

  void add(const std::string& problem);
  // Writes what was kept and the line that counts the rest, if any.
  void finish();
  size_t count() const { return count_; }

 private:
  std::ostream* out_;
  std::string prefix_;
  bool all_;
  size_t count_ = 0;
  std::vector<std::string> kept_;
};

}  // namespace quillon
