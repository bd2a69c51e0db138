// dbftool create: a new, empty table with its memo, group and index files.
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/file_system.h"

#include "dbftool/commands.h"
#include "dbftool/count_text.h"
#include "dbftool/cp437_text.h"
#include "dbftool/table_files.h"
#include "dbftool/table_session.h"
#include "dbftool/table_spec.h"
#include "xbase/engine_result.h"
#include "xbase/group_file.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

// Every file creating the table may write.
std::vector<std::string> filesOfNewTable(const std::string& path, const Tag4info& tags) {
  std::vector<std::string> files = {path, companionPath(path, "DBT")};
  std::string group = companionPath(path, "CGP");
  files.push_back(group);
  bool lower = group.size() > 3 && group[group.size() - 3] >= 'a';
  for (const TagDefinition& t : tags.tags()) {
    files.push_back(hostPath(tagFilePath(group, t.name, lower)));
  }
  return files;
}

}  // namespace

int runCreate(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  CODE4& env = session.env();
  Field4info fields(env);
  for (size_t i = 1; i < args.positional.size(); ++i) {
    FieldDefinition f;
    if (std::string why = parseFieldSpec(args.positional[i], &f); !why.empty()) {
      io.err << "dbftool create: " << why << "\n";
      return kExitFailure;
    }
    fields.add(f.name, f.type, f.length, f.decimals);
  }
  Tag4info tags(env);
  for (const std::string& spec : args.values("tag")) {
    TagDefinition t;
    std::string why = parseTagSpec(spec, &t);
    std::string expression;
    if (why.empty() && !utf8ToCp437(t.expression, &expression, &why)) {
      why = "tag " + t.name + ": " + why;
    }
    if (!why.empty()) {
      io.err << "dbftool create: " << why << "\n";
      return kExitFailure;
    }
    tags.add(t.name, expression, "", t.unique, t.descending);
  }
  // Safety stays on: an existing table, memo, group or index file is never
  // replaced.
  std::string path = tableHostPath(args.positional[0]);
  std::vector<std::string> created = filesOfNewTable(path, tags);
  std::erase_if(created, [](const std::string& f) { return isFile(f); });
  Table* table = env.create(path, fields, tags.size() > 0 ? &tags : nullptr);
  if (table == nullptr) {
    // The engine leaves the table behind when one of its indexes fails.
    for (const std::string& f : created) {
      if (isFile(f)) removeFile(f);
    }
    return kExitFailure;
  }
  io.out << "created " << table->path() << " with " << counted(table->fieldCount(), "field")
         << " and " << counted(tags.size(), "tag") << "\n";
  return env.close(table) == kEngineOk ? kExitOk : kExitFailure;
}

}  // namespace quillon
