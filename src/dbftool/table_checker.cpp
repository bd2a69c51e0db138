#include "dbftool/table_checker.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "dbftool/count_text.h"
#include "dbftool/index_survey.h"
#include "dbftool/value_text.h"
#include "xbase/engine_result.h"
#include "xbase/index.h"
#include "xbase/table.h"

namespace quillon {
namespace {

std::string quoted(std::string_view key) { return "\"" + escapedText(key) + "\""; }

// Records named in one "unique key ... is held by records" line.
constexpr size_t kListedHolders = 10;

// One tag's check, run by the passes of checkTags().
class TagChecker {
 public:
  TagChecker(Table& table, const TagCheck& check)
      : tag_(*check.tag), problems_(*check.problems), records_(table.recordCount()),
        keyLength_(static_cast<size_t>(check.tag->keyLength())) {}

  // Bytes of a record's key while its run is checked (the bit that says it
  // has one is counted by the pass).
  size_t keyBytes() const { return keyLength_; }

  // Walks the tree, keeping the keys of records first..last. The first walk
  // also reports what concerns the whole tree.
  int gather(int32_t first, int32_t last) {
    first_ = first;
    const size_t n = last >= first ? static_cast<size_t>(last - first + 1) : 0;
    keys_.assign(n * keyLength_, '\0');
    held_.assign((n + 63) / 64, 0);
    IndexSurveyVisitor visitor;
    visitor.problem = [&](const std::string& p) {
      if (firstWalk_) problems_.add(p);
    };
    visitor.entry = [&](std::string_view key, uint32_t recno) {
      if (firstWalk_) ++entries_;
      if (recno < 1 || recno > static_cast<uint32_t>(records_)) {
        if (firstWalk_) {
          problems_.add("key " + quoted(key) + " for record " + std::to_string(recno) +
                        ", which the table does not have");
        }
        return;
      }
      if (firstWalk_ && tag_.unique()) holder(key, recno);
      if (recno < static_cast<uint32_t>(first) || recno > static_cast<uint32_t>(last)) return;
      size_t slot = recno - static_cast<uint32_t>(first);
      if (held(slot)) {
        problems_.add("record " + std::to_string(recno) + " has two keys");
        return;
      }
      held_[slot / 64] |= uint64_t{1} << (slot % 64);
      std::memcpy(keys_.data() + slot * keyLength_, key.data(), keyLength_);
      ++stored_;
    };
    int rc = surveyIndex(tag_.file(), visitor);
    if (firstWalk_ && tag_.unique()) endHolders();
    firstWalk_ = false;
    return rc;
  }

  // Compares record r of the run gathered last, which the table holds.
  void compare(int32_t r) {
    bool included = false;
    if (tag_.keyOf(&want_, &included) < 0) {
      problems_.add("the key expression fails on record " + std::to_string(r));
      return;
    }
    const size_t slot = static_cast<size_t>(r - first_);
    if (!included) {
      if (held(slot)) {
        problems_.add("record " + std::to_string(r) + " has a key, though the filter leaves it out");
      }
      return;
    }
    ++expected_;
    if (!held(slot)) {
      if (!tag_.unique()) problems_.add("record " + std::to_string(r) + " has no key");
      return;
    }
    std::string_view got(keys_.data() + slot * keyLength_, keyLength_);
    if (got != want_) {
      problems_.add("record " + std::to_string(r) + " has the stale key " + quoted(got) +
                    " (its fields give " + quoted(want_) + ")");
    }
  }

  void finish() {
    bool countWrong = tag_.unique() ? stored_ > expected_ : stored_ != expected_;
    if (countWrong || entries_ != stored_) {
      problems_.add("holds " + counted(entries_, "key") + " for the " +
                    counted(expected_, "record") + " it covers");
    }
    keys_ = std::vector<char>();
    held_ = std::vector<uint64_t>();
  }

 private:
  bool held(size_t slot) const { return (held_[slot / 64] >> (slot % 64)) & 1; }

  // Equal keys stand side by side in tree order: a unique tag's run of
  // them is one problem.
  void holder(std::string_view key, uint32_t recno) {
    if (holderCount_ > 0 && key != holderKey_) endHolders();
    if (holderCount_ == 0) holderKey_.assign(key);
    if (std::find(holders_.begin(), holders_.end(), recno) != holders_.end()) return;
    if (holders_.size() < kListedHolders) holders_.push_back(recno);
    ++holderCount_;
  }

  void endHolders() {
    if (holderCount_ >= 2) {
      std::string list;
      for (uint32_t r : holders_) list += (list.empty() ? "" : ", ") + std::to_string(r);
      if (holderCount_ > holders_.size()) {
        list += " and " + std::to_string(holderCount_ - holders_.size()) + " more";
      }
      problems_.add("unique key " + quoted(holderKey_) + " is held by records " + list);
    }
    holders_.clear();
    holderCount_ = 0;
  }

  Tag& tag_;
  ProblemList& problems_;
  const int32_t records_;
  const size_t keyLength_;
  int32_t first_ = 1;
  bool firstWalk_ = true;
  std::vector<char> keys_;     // the run's keys, keyLength_ bytes per record
  std::vector<uint64_t> held_;  // a bit per record of the run: it has a key
  std::string want_;
  uint64_t entries_ = 0;   // keys in the tree
  uint64_t stored_ = 0;    // of those, the first key of a record the table has
  uint64_t expected_ = 0;  // records the tag covers
  std::string holderKey_;
  std::vector<uint32_t> holders_;
  size_t holderCount_ = 0;
};

// Tags checked in one pass over the records, in runs of `runLength`.
int checkGroup(Table& table, std::vector<TagChecker>& group, int32_t runLength,
               const std::function<int(int32_t)>& record) {
  const int32_t records = table.recordCount();
  table.select(nullptr);
  // At least one walk, also over an empty table: the tree's own faults.
  for (int32_t first = 1; first == 1 || first <= records; first += runLength) {
    int32_t last = static_cast<int32_t>(std::min<int64_t>(int64_t{first} + runLength - 1, records));
    for (TagChecker& t : group) {
      if (int rc = t.gather(first, last)) return rc;
    }
    for (int32_t r = first; r <= last; ++r) {
      if (int rc = table.go(r)) return rc < 0 ? rc : kErrRead;
      if (record) {
        if (int rc = record(r)) return rc;
      }
      for (TagChecker& t : group) t.compare(r);
    }
    if (int64_t{first} + runLength > INT32_MAX) break;
  }
  for (TagChecker& t : group) t.finish();
  return kEngineOk;
}

}  // namespace

int checkTags(Table& table, const std::vector<TagCheck>& tags,
              const std::function<int(int32_t)>& record, size_t budget) {
  const uint64_t records = std::max<int32_t>(table.recordCount(), 1);
  // Tags go side by side in a pass while the keys of the whole table fit
  // the budget: the longest keys first, each into the first pass with room
  // (a tag whose keys alone do not fit gets a pass of its own, in runs).
  struct Pass {
    std::vector<TagChecker> tags;
    uint64_t keyBytes = 0;  // of one record, all its tags' keys
  };
  // What a record takes in a pass: keys, and a bit per tag rounded up.
  auto bytesFor = [](uint64_t keyBytes, size_t tagCount) { return keyBytes + (tagCount + 7) / 8; };
  std::vector<size_t> order(tags.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return tags[a].tag->keyLength() > tags[b].tag->keyLength();
  });
  std::vector<Pass> passes;
  for (size_t i : order) {
    TagChecker checker(table, tags[i]);
    size_t p = 0;
    while (p < passes.size() &&
           bytesFor(passes[p].keyBytes + checker.keyBytes(), passes[p].tags.size() + 1) * records >
               budget) {
      ++p;
    }
    if (p == passes.size()) passes.emplace_back();
    passes[p].keyBytes += checker.keyBytes();
    passes[p].tags.push_back(std::move(checker));
  }
  // The checks of the records ride on the first pass; without tags they
  // have one of their own.
  if (passes.empty() && record) passes.emplace_back();
  std::function<int(int32_t)> first = record;
  for (Pass& pass : passes) {
    const uint64_t perRecord = std::max<uint64_t>(bytesFor(pass.keyBytes, pass.tags.size()), 1);
    int32_t runLength = static_cast<int32_t>(std::clamp<uint64_t>(budget / perRecord, 1, INT32_MAX));
    if (int rc = checkGroup(table, pass.tags, runLength, first)) return rc;
    first = nullptr;
  }
  return kEngineOk;
}

}  // namespace quillon
