// dbftool reindex and pack: the repairs a table's keeper runs.
#include <map>
#include <ostream>

#include "dbftool/commands.h"
#include "dbftool/count_text.h"
#include "dbftool/cp437_text.h"
#include "dbftool/table_session.h"
#include "dbftool/table_spec.h"
#include "dbftool/tag_recovery.h"
#include "xbase/engine_result.h"
#include "xbase/name_compare.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// Follows nextTag() from null until it answers null, so the figure covers the tags the table has
// at that moment; both commands ask after their rebuild.
int tagCount(Table& table) {
  int n = 0;
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) ++n;
  return n;
}

// The definitions given with --tag, by upper-case name; false with the
// reason written when one is refused.
bool givenTags(const ParsedArgs& args, const TableFiles& files, ToolIo& io,
               std::map<std::string, TagDefinition>* out) {
  for (const std::string& spec : args.values("tag")) {
    TagDefinition t;
    // An empty why means no fault so far: the two later tests look at it first, so the first
    // reason found is the one written.
    std::string why = parseTagSpec(spec, &t);
    std::string expression;
    if (why.empty() && !utf8ToCp437(t.expression, &expression, &why)) why = "tag " + t.name + ": " + why;
    bool listed = false;
    for (const std::string& entry : files.tagNames) listed = listed || namesEqual(tagNameOf(entry), t.name);
    if (why.empty() && !listed) why = "the group file lists no tag " + t.name;
    if (!why.empty()) {
      io.err << "dbftool reindex: " << why << "\n";
      return false;
    }
    // The key goes on in code page 437. A tag given twice keeps its last definition, since the
    // assignment below replaces the earlier one.
    t.expression = expression;
    (*out)[t.name] = t;
  }
  return true;
}

}  // namespace

// Works in three steps: decide for each tag of the group file whether its index file can stay,
// must be written anew or is lost; replace the files to be rewritten; then open the group and
// rebuild its tags. A lost tag ends the command before the second step.
int runReindex(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  // The group is opened only once every index file in it can be.
  if (int rc = session.open(args.positional[0], TableSession::Access::kWrite, false)) return rc;
  Table& table = session.table();
  const TableFiles& files = session.files();
  std::map<std::string, TagDefinition> given;
  if (!givenTags(args, files, io, &given)) return kExitFailure;
  // Every tag's file is looked at before one is written.
  std::vector<Table::IndexFileDefinition> rewrite;
  // A flag rather than an early return, so that one run names every tag that is lost.
  bool lost = false;
  for (size_t i = 0; i < files.tagNames.size(); ++i) {
    const std::string& name = files.tagNames[i];
    const std::string& file = files.tagFiles[i];
    // Tested before the --tag definitions, so a key given for such a tag does not help: there is
    // no file name to write it to.
    if (file.empty()) {
      io.err << "dbftool reindex: " << name
             << ": the group file names a file outside the table's folder\n";
      lost = true;
      continue;
    }
    // A given definition wins over whatever the file holds: the file is not inspected and is
    // rewritten in any case.
    auto it = given.find(upperName(tagNameOf(name)));
    if (it != given.end()) {
      rewrite.push_back({file, it->second});
      continue;
    }
    TagRecovery recovery = inspectTagFile(table, name, file);
    if (recovery.state == TagRecovery::kRecoverable) {
      io.err << "dbftool reindex: note: " << name << ": " << recovery.why
             << "; its file is written anew from the key " << cp437ToUtf8(recovery.definition.expression)
             << "\n";
      rewrite.push_back({file, recovery.definition});
    } else if (recovery.state == TagRecovery::kLost) {
      io.err << "dbftool reindex: " << name << ": " << recovery.why << "; give its key with --tag "
             << tagNameOf(name) << "=EXPR[:unique][:descending]\n";
      lost = true;
    }
  }
  if (lost) {
    io.err << "dbftool reindex: nothing was changed\n";
    return kExitFailure;
  }
  if (!rewrite.empty() && table.replaceIndexFiles(rewrite) != kEngineOk) return kExitFailure;
  if (!files.group.empty() && table.openIndex(files.group) == nullptr) return kExitFailure;
  // A negative code is an error; kUniqueSkipped is a success that only adds the note below.
  int rc = table.reindex();
  if (rc < 0) return kExitFailure;
  io.out << "rebuilt " << counted(tagCount(table), "tag") << " of " << table.path() << " from "
         << counted(table.recordCount(), "record") << "\n";
  if (rc == kUniqueSkipped) {
    io.out << "note: a unique tag left out the keys that more than one record has\n";
  }
  return session.close();
}

int runPack(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kWrite)) return rc;
  Table& table = session.table();
  // Taken before pack() changes it: with 10 records before and 7 after, the line says 3 were
  // removed and 7 remain.
  const int32_t before = table.recordCount();
  if (table.pack() != kEngineOk) return kExitFailure;
  const int32_t left = table.recordCount();
  io.out << "removed " << counted(before - left, "deleted record") << " from " << table.path()
         << "; " << left << (left == 1 ? " remains, " : " remain, ")
         << counted(tagCount(table), "tag") << " rebuilt\n";
  return session.close();
}

}  // namespace quillon
