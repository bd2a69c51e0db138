#pragma once
// The help table's build step (the program quillon_help):
//
//   quillon_help SOURCE TABLE       writes TABLE (HELP.DBF, with its memo,
//                                   index group and key tag beside it,
//                                   replacing any that are there) from the
//                                   outline SOURCE (help_source.h)
//   quillon_help --preview SOURCE   prints the outline and every page as the
//                                   viewer lays it out, without colours, for
//                                   the writer to read through
//
// A fault in the source is reported on `err` as "SOURCE:LINE: error: ..."
// with status 1, so that it fails the build; a usage error answers 2.

#include <cstdio>
#include <string>
#include <vector>

namespace quillon {

int runHelpBuild(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace quillon
