// dbftool check: the records of a table, and every tag against them.
#include <functional>
#include <memory>
#include <ostream>

#include "dbftool/commands.h"
#include "dbftool/count_text.h"
#include "dbftool/problem_list.h"
#include "dbftool/record_checker.h"
#include "dbftool/table_checker.h"
#include "dbftool/table_session.h"
#include "dbftool/tag_recovery.h"
#include "xbase/engine_result.h"
#include "xbase/index.h"
#include "xbase/table.h"

namespace quillon {
namespace {

struct TagOpening {
  size_t failed = 0;  // tags whose index file did not open
  size_t lost = 0;    // of those, the ones whose definition is lost
};

// Opens the index files the group lists one by one, so that one that
// cannot be opened is a problem of its tag rather than a failed open. For
// such a tag it says what reindex can do about it.
TagOpening openTags(TableSession& session, const std::string& tablePath, bool all,
                    std::ostream& out) {
  TagOpening result;
  Table& table = session.table();
  // The files of what was opened: a copy's when the table is read through one.
  const TableFiles files = findTableFiles(table.path());
  for (size_t i = 0; i < files.tagNames.size(); ++i) {
    const std::string& name = files.tagNames[i];
    ProblemList problems(out, name + ": ", all);
    session.setQuiet(true);
    bool opened = !files.tagFiles[i].empty() && table.openIndex(files.tagFiles[i]) != nullptr;
    session.setQuiet(false);
    if (opened) continue;
    ++result.failed;
    if (files.tagFiles[i].empty()) {
      ++result.lost;
      problems.add("the group file names a file outside the table's folder; take the name out "
                   "of the group file");
      problems.finish();
      continue;
    }
    problems.add(session.lastError());
    TagRecovery recovery = inspectTagFile(table, name, files.tagFiles[i]);
    if (recovery.state == TagRecovery::kLost) {
      ++result.lost;
      problems.add(recovery.why + "; give its key again: dbftool reindex " + tablePath +
                   " --tag " + tagNameOf(name) + "=EXPR[:unique][:descending]");
    }
    problems.finish();
  }
  return result;
}

}  // namespace

int runCheck(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kCheck, false)) return rc;
  Table& table = session.table();
  const bool all = args.has("all");
  TagOpening opening = openTags(session, args.positional[0], all, io.out);
  // The records' values are listed first, then each tag's problems.
  ProblemList records(io.out, "", all);
  RecordChecker recordChecker(table, records);
  std::vector<std::unique_ptr<ProblemList>> lists;
  std::vector<TagCheck> checks;
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
    lists.push_back(std::make_unique<ProblemList>(io.out, t->name() + ": ", all));
    checks.push_back({t, lists.back().get()});
  }
  std::function<int(int32_t)> eachRecord;
  if (recordChecker.needed()) eachRecord = [&](int32_t r) { return recordChecker.check(r); };
  if (checkTags(table, checks, eachRecord) != kEngineOk) return kExitFailure;
  records.finish();
  size_t tags = checks.size(), tagsWithProblems = opening.failed;
  for (const auto& l : lists) {
    l->finish();
    if (l->count() > 0) ++tagsWithProblems;
  }
  const std::string name = session.displayPath(table.path());
  if (tagsWithProblems == 0 && records.count() == 0) {
    io.out << name << ": " << counted(table.recordCount(), "record") << ", "
           << counted(tags, "tag") << ", consistent\n";
    return session.close();
  }
  io.err << "dbftool check: " << name << ": problems found";
  if (tagsWithProblems > 0) {
    io.err << " in " << tagsWithProblems << " of "
           << counted(tags + opening.failed, "tag");
  }
  if (records.count() > 0) io.err << (tagsWithProblems > 0 ? " and" : " in") << " the records";
  if (tagsWithProblems > 0) {
    io.err << "; dbftool reindex rebuilds the tags from the records";
    if (opening.lost > 0) io.err << ", given what is asked above for " << opening.lost << " of them";
  }
  if (records.count() > 0) {
    io.err << "; the values of the fields listed must be entered again";
  }
  io.err << "\n";
  session.close();
  return kExitProblems;
}

}  // namespace quillon
