// dbftool check: every tag of a table against its records.
#include <ostream>

#include "dbftool/commands.h"
#include "dbftool/table_checker.h"
#include "dbftool/table_session.h"
#include "xbase/engine_result.h"
#include "xbase/index.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// Problems listed per tag unless --all asks for every one.
constexpr size_t kListedPerTag = 20;

// Opens the index files the group lists one by one, so that one that
// cannot be opened is a problem of its tag rather than a failed open.
std::vector<std::string> openTags(TableSession& session) {
  std::vector<std::string> problems;
  TableFiles files = findTableFiles(session.table().path());
  session.setQuiet(true);
  for (size_t i = 0; i < files.tagNames.size(); ++i) {
    const std::string& name = files.tagNames[i];
    if (files.tagFiles[i].empty()) {
      problems.push_back(name + ": the group file names a file outside the table's folder");
    } else if (session.table().openIndex(files.tagFiles[i]) == nullptr) {
      problems.push_back(name + ": " + session.lastError());
    }
  }
  session.setQuiet(false);
  return problems;
}

}  // namespace

int runCheck(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kCheck, false)) return rc;
  Table& table = session.table();
  std::vector<std::string> problems = openTags(session);
  std::vector<TagReport> reports;
  if (checkTags(table, &reports) != kEngineOk) return kExitFailure;
  const bool all = args.has("all");
  size_t tagsWithProblems = 0;
  for (const TagReport& r : reports) {
    if (r.problems.empty()) continue;
    ++tagsWithProblems;
    for (size_t i = 0; i < r.problems.size() && (all || i < kListedPerTag); ++i) {
      problems.push_back(r.tag->name() + ": " + r.problems[i]);
    }
    if (!all && r.problems.size() > kListedPerTag) {
      problems.push_back(r.tag->name() + ": ... and " +
                         std::to_string(r.problems.size() - kListedPerTag) + " more problems");
    }
  }
  if (problems.empty()) {
    // The engine's own check as the last word on what this one may miss.
    std::string problem;
    if (table.check(&problem) != kEngineOk) problems.push_back(problem);
  }
  const std::string name = session.displayPath(table.path());
  for (const std::string& p : problems) io.out << p << "\n";
  if (!problems.empty()) {
    io.err << "dbftool check: " << name << ": problems found"
           << (tagsWithProblems > 0 ? " in " + std::to_string(tagsWithProblems) + " of " +
                                          std::to_string(reports.size()) + " tags"
                                    : "")
           << "; dbftool reindex rebuilds the tags from the records\n";
    session.close();
    return kExitProblems;
  }
  io.out << name << ": " << table.recordCount() << " records, " << reports.size()
         << " tags, consistent\n";
  return session.close();
}

}  // namespace quillon
