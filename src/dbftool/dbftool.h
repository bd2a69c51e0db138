#pragma once
// dbftool: the command line over the engine for the people who look after
// the data. runDbftool() takes the arguments after the program name, runs
// the command they name and answers its exit status (tool_io.h): 0 done,
// 1 a check found problems or input was refused, 2 a usage error, a table
// that cannot be opened, a failed operation, or output that could not be
// written to io.out, with the reason on io.err.
// "--help" after a command, or alone, prints the usage on io.out.

#include <string>
#include <vector>

#include "dbftool/tool_io.h"

namespace quillon {

int runDbftool(const std::vector<std::string>& args, ToolIo& io);

}  // namespace quillon
