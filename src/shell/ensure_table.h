#pragma once
// EnsureTable: makes an application's table usable on first use. Opens the
// table at `path`, or creates it empty from `fields` when it cannot be
// opened; rebuilds its index group (one index file per tag, the group file
// named from `path`); and registers it in the profile section "DATA" under
// the application name, so that later runs open it with the environment.
//
// Runs with safety on (an existing file is never created over), error
// display off (engine errors are not shown) and automatic index opening
// off; the three settings are restored afterwards. Success is judged by the
// table and index returned and by the error code the engine leaves.
//
// Answers 0 when the table is open, whether or not the profile write
// succeeded; otherwise the engine's error code, or -1 when the engine left
// none. The table stays open under the application name as its alias (as
// later runs open it from "DATA"), whatever its file is called, so that the
// record manager finds it in this run too.

#include "xbase/table_definition.h"

namespace quillon {

class DbEnvironment;

int EnsureTable(DbEnvironment& env, const char* name, const char* path, const Field4info& fields,
                const Tag4info& tags);

}  // namespace quillon
