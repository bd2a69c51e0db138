#pragma once
// A survey of one index file's B-tree that, unlike a walk through a cursor,
// goes on past damage: every page reachable from the root is read at most
// once, and every fault found is reported (a page that fails its check, a
// page reached twice, a descent too deep to be a real tree, leaves at
// different depths, a page below half full, keys out of order), while the
// entries of the readable pages are handed on in tree order.
//
// Pages are read from the file as it stands on disk, past the index's page
// cache, so the survey holds one page per level of the tree whatever its
// size, and leaves the cache as it was.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "xbase/ntx_file.h"

namespace quillon {

struct IndexSurveyVisitor {
  // An entry of a readable page, in tree order.
  std::function<void(std::string_view key, uint32_t recno)> entry;
  // A fault, in the order found ("page 2048: damaged page (...)").
  std::function<void(const std::string& problem)> problem;
};

// Engine codes: only a failed read of the file is an error; damage is
// reported to the visitor.
int surveyIndex(NtxFile& file, const IndexSurveyVisitor& visitor);

}  // namespace quillon
