#include "dbftool/table_checker.h"

#include <map>

#include "dbftool/index_survey.h"
#include "dbftool/value_text.h"
#include "xbase/engine_result.h"
#include "xbase/index.h"
#include "xbase/table.h"

namespace quillon {
namespace {

std::string quoted(std::string_view key) { return "\"" + escapedText(key) + "\""; }

// What the records say one tag must hold: per record, its key or none.
struct ExpectedKeys {
  std::vector<std::string> keys;  // by record number; [0] unused
  std::vector<bool> included;
  size_t count = 0;
};

// One pass over the records for all tags at once.
int expectedKeys(Table& table, const std::vector<Tag*>& tags, std::vector<ExpectedKeys>* out,
                 std::vector<TagReport>* reports) {
  const int32_t n = table.recordCount();
  out->assign(tags.size(), ExpectedKeys());
  for (ExpectedKeys& e : *out) {
    e.keys.resize(static_cast<size_t>(n) + 1);
    e.included.assign(static_cast<size_t>(n) + 1, false);
  }
  table.select(nullptr);
  for (int32_t r = 1; r <= n; ++r) {
    if (int rc = table.go(r)) return rc < 0 ? rc : kErrRead;
    for (size_t t = 0; t < tags.size(); ++t) {
      ExpectedKeys& e = (*out)[t];
      bool included = false;
      if (tags[t]->keyOf(&e.keys[r], &included) < 0) {
        (*reports)[t].problems.push_back("the key expression fails on record " +
                                         std::to_string(r));
        continue;
      }
      e.included[r] = included;
      if (included) ++e.count;
    }
  }
  return kEngineOk;
}

int checkTag(Tag& tag, int32_t records, const ExpectedKeys& expected, TagReport* report) {
  IndexSurvey survey;
  if (int rc = surveyIndex(tag.file(), &survey)) return rc;
  std::vector<std::string>& problems = report->problems;
  problems.insert(problems.end(), survey.problems.begin(), survey.problems.end());
  // Where each record's key stands in the tree.
  std::vector<int64_t> held(static_cast<size_t>(records) + 1, -1);
  std::map<std::string, std::vector<uint32_t>> uniqueKeys;
  size_t valid = 0;
  for (size_t i = 0; i < survey.entries.size(); ++i) {
    const NtxEntry& e = survey.entries[i];
    if (e.recno < 1 || e.recno > static_cast<uint32_t>(records)) {
      problems.push_back("key " + quoted(e.key) + " for record " + std::to_string(e.recno) +
                         ", which the table does not have");
      continue;
    }
    if (held[e.recno] >= 0) {
      problems.push_back("record " + std::to_string(e.recno) + " has two keys");
      continue;
    }
    held[e.recno] = static_cast<int64_t>(i);
    ++valid;
    if (tag.unique()) uniqueKeys[e.key].push_back(e.recno);
  }
  bool countWrong = tag.unique() ? valid > expected.count : valid != expected.count;
  if (countWrong || survey.entries.size() != valid) {
    problems.push_back("holds " + std::to_string(survey.entries.size()) + " keys for the " +
                       std::to_string(expected.count) + " records it covers");
  }
  for (int32_t r = 1; r <= records; ++r) {
    const std::string& want = expected.keys[r];
    if (!expected.included[r]) {
      if (held[r] >= 0) {
        problems.push_back("record " + std::to_string(r) +
                           " has a key, though the filter leaves it out");
      }
      continue;
    }
    if (held[r] < 0) {
      if (!tag.unique()) problems.push_back("record " + std::to_string(r) + " has no key");
      continue;
    }
    const std::string& got = survey.entries[static_cast<size_t>(held[r])].key;
    if (got != want) {
      problems.push_back("record " + std::to_string(r) + " has the stale key " + quoted(got) +
                         " (its fields give " + quoted(want) + ")");
    }
  }
  for (const auto& [key, owners] : uniqueKeys) {
    if (owners.size() < 2) continue;
    std::string list;
    for (uint32_t r : owners) list += (list.empty() ? "" : ", ") + std::to_string(r);
    problems.push_back("unique key " + quoted(key) + " is held by records " + list);
  }
  return kEngineOk;
}

}  // namespace

int checkTags(Table& table, std::vector<TagReport>* out) {
  out->clear();
  std::vector<Tag*> tags;
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
    tags.push_back(t);
    out->push_back({t, {}});
  }
  std::vector<ExpectedKeys> expected;
  if (int rc = expectedKeys(table, tags, &expected, out)) return rc;
  for (size_t t = 0; t < tags.size(); ++t) {
    if (int rc = checkTag(*tags[t], table.recordCount(), expected[t], &(*out)[t])) return rc;
  }
  return kEngineOk;
}

}  // namespace quillon
