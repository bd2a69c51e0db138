#pragma once
// The consistency check of dbftool: one tag of a table against the table's
// records, with every problem reported rather than the first.
//
// The tree itself (index_survey.h), then the keys against what the records
// give: a record without its key (a unique tag may lack the key of a record
// whose key another record held when it was written), a stale key, a key
// for a record the filter leaves out or the table does not have, a record
// with two keys, a unique key held twice, and the key count. Deleted
// records keep their keys, as every writer leaves them.
//
// Memory stays within about `runBytes` whatever the table's size: the keys
// the tree holds are gathered for one run of record numbers at a time (as
// many records as their keys fit the budget), each run walking the tree
// again and reading its records in order.

#include <cstddef>

#include "dbftool/problem_list.h"

namespace quillon {

class Table;
class Tag;

inline constexpr size_t kCheckRunBytes = 16u << 20;

// Engine codes: an error reading the table or the index stops the check;
// problems found go to `problems`.
int checkTag(Table& table, Tag& tag, ProblemList& problems, size_t runBytes = kCheckRunBytes);

}  // namespace quillon
