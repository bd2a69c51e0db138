#pragma once
// The dbftool commands. Each runs on arguments already parsed against its
// options, with the number of positional arguments checked (dbftool.h),
// and answers an exit status of tool_io.h.

#include "dbftool/command_line.h"
#include "dbftool/tool_io.h"

namespace quillon {

// info TABLE: version, update date, record count, fields, tags.
int runInfo(const ParsedArgs& args, ToolIo& io);
// create TABLE NAME:TYPE[:LEN[:DEC]]... [--tag NAME=EXPR[:unique][:descending]]...
int runCreate(const ParsedArgs& args, ToolIo& io);
// export TABLE [--tag NAME] [--query EXPR] [--deleted | --vcard]: CSV (or
// vCards of a card table) on io.out.
int runExport(const ParsedArgs& args, ToolIo& io);
// import TABLE [--vcard]: CSV rows (or vCards as cards) from io.in
// appended, all or none.
int runImport(const ParsedArgs& args, ToolIo& io);
// check TABLE [--all]: every tag against the records; problems on io.out.
int runCheck(const ParsedArgs& args, ToolIo& io);
// reindex TABLE, pack TABLE.
int runReindex(const ParsedArgs& args, ToolIo& io);
int runPack(const ParsedArgs& args, ToolIo& io);
// eval TABLE EXPR [--tag NAME]: record number, tab, value per record.
int runEval(const ParsedArgs& args, ToolIo& io);

}  // namespace quillon
