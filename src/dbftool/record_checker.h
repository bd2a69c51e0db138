#pragma once
// The part of dbftool check that looks at the records themselves, in one
// pass in record order (deleted records too: their values are still read):
//   D  8 blanks or a real CCYYMMDD date; other readers refuse anything else
//   M  blanks, or the number of a block inside the memo file from which a
//      text runs to its end mark before the memo file ends
// Each bad value is listed as "record 7, BORN: ...".

#include "dbftool/problem_list.h"

namespace quillon {

class Table;

// Engine codes: only a failed read stops the check; bad values are listed.
int checkRecords(Table& table, ProblemList& problems);

}  // namespace quillon
