#pragma once
// The consistency check of dbftool: every tag of a table against the
// table's records, with every problem reported rather than the first.
//
// For each tag the tree itself (index_survey.h), then the keys against what
// the records give: a record without its key (a unique tag may lack the
// key of a record whose key another record held when it was written), a
// stale key, a key for a record the filter leaves out or the table does not
// have, a record with two keys, a unique key held twice, and the key count.
// Deleted records keep their keys, as every writer leaves them.
//
// Memory stays within about `budget` bytes whatever the table's size. The
// keys each tree holds are gathered by record number and compared in a pass
// over the records; tags are checked side by side in one pass while all
// their keys fit the budget, and a tag whose keys alone do not fit is
// checked in runs of record numbers, each walking its tree again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "dbftool/problem_list.h"

namespace quillon {

class Table;
class Tag;

inline constexpr size_t kCheckBudget = 32u << 20;

struct TagCheck {
  Tag* tag;
  ProblemList* problems;
};

// Checks each tag, adding to its problem list (not finished here). `record`,
// when given, is called once on every record while the table holds it (the
// checks of the records ride on the first pass). Engine codes: an error
// reading the table or an index stops the check.
int checkTags(Table& table, const std::vector<TagCheck>& tags,
              const std::function<int(int32_t record)>& record, size_t budget = kCheckBudget);

}  // namespace quillon
