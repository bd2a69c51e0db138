#pragma once
// The part of dbftool check that looks at the values of the records
// themselves (deleted records too: their values are still read):
//   D  8 blanks or a real CCYYMMDD date; other readers refuse anything else
//   M  blanks, or the number of a block inside the memo file from which a
//      text runs to its end mark before the memo file ends
// Each bad value is listed as "record 7, BORN: ...".

#include <cstdint>
#include <vector>

#include "dbftool/problem_list.h"

namespace quillon {

class Field;
class MemoFile;
class Table;

class RecordChecker {
 public:
  RecordChecker(Table& table, ProblemList& problems);

  // Whether the table has fields to check.
  bool needed() const { return !dates_.empty() || !memos_.empty(); }
  // Checks record `record`, which the table's buffer holds. Engine codes:
  // only a failed read of the memo file stops the check.
  int check(int32_t record);

 private:
  ProblemList& problems_;
  std::vector<Field*> dates_, memos_;
  MemoFile* memo_ = nullptr;
  uint64_t memoBlocks_ = 0;
  int memoError_ = 0;
};

}  // namespace quillon
