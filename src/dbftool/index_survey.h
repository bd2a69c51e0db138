#pragma once
// A survey of one index file's B-tree that, unlike a walk through a cursor,
// goes on past damage: every page reachable from the root is read at most
// once, and every fault found is listed (a page that fails its check, a
// page reached twice, a descent too deep to be a real tree, leaves at
// different depths, a page below half full, keys out of order), while the
// entries of the readable pages are collected in tree order.

#include <string>
#include <vector>

#include "xbase/ntx_file.h"
#include "xbase/ntx_tree.h"

namespace quillon {

struct IndexSurvey {
  std::vector<NtxEntry> entries;      // in tree order
  std::vector<std::string> problems;  // in the order found
  bool complete = true;               // false when pages could not be read
};

// Engine codes: only a failed read of the file is an error; damage is
// listed in out->problems.
int surveyIndex(NtxFile& file, IndexSurvey* out);

}  // namespace quillon
