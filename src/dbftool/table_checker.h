#pragma once
// The consistency check of dbftool: every tag of a table against the
// table's records, with every problem listed rather than the first.
//
// For each tag: the tree itself (index_survey.h), then the keys against
// what the records give: a record without its key (a unique tag may lack
// the key of a record whose key another record held when it was written),
// a stale key, a key for a record the filter leaves out or the table does
// not have, a record with two keys, a unique key held twice, and the key
// count. Deleted records keep their keys, as every writer leaves them.

#include <string>
#include <vector>

namespace quillon {

class Table;
class Tag;

struct TagReport {
  Tag* tag = nullptr;
  std::vector<std::string> problems;
};

// One report per tag, in tag order. Engine codes: an error reading the
// table or an index stops the check.
int checkTags(Table& table, std::vector<TagReport>* out);

}  // namespace quillon
