#pragma once
// Writes the help table from the rows of its source (help_source.h): a new
// table at `path` with the help table's columns, memo file, index group
// and key tag (named from the file's base name, HELP1 for HELP.DBF), the
// rows appended in order, every list closed and no row current.
//
// Answers 0 or the engine's code; the table is closed either way. An
// existing table at `path` is replaced only when the environment's safety
// is off.

#include <string_view>
#include <vector>

#include "shell/help_source.h"

namespace quillon {

class CODE4;

int writeHelpTable(CODE4& env, std::string_view path, const std::vector<HelpSourceItem>& items);

}  // namespace quillon
