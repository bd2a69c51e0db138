#include "dbftool/table_checker.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

class TagChecker {
 public:
  TagChecker(Table& table, Tag& tag, ProblemList& problems, size_t runBytes)
      : table_(table), tag_(tag), problems_(problems),
        records_(table.recordCount()), keyLength_(static_cast<size_t>(tag.keyLength())) {
    size_t perRecord = keyLength_ + 1;
    runLength_ = static_cast<int32_t>(std::clamp<size_t>(runBytes / perRecord, 1, INT32_MAX));
  }

  int run() {
    // At least one walk, also over an empty table: the tree's own faults.
    for (int32_t first = 1; first == 1 || first <= records_; first += runLength_) {
      int32_t last = std::min<int64_t>(int64_t{first} + runLength_ - 1, records_);
      if (int rc = gatherKeys(first, last)) return rc;
      if (int rc = compareRecords(first, last)) return rc;
      firstWalk_ = false;
    }
    bool countWrong = tag_.unique() ? stored_ > expected_ : stored_ != expected_;
    if (countWrong || entries_ != stored_) {
      problems_.add("holds " + std::to_string(entries_) + " keys for the " +
                    std::to_string(expected_) + " records it covers");
    }
    return kEngineOk;
  }

 private:
  // Walks the tree, keeping the keys of records first..last. The first walk
  // also reports what concerns the whole tree.
  int gatherKeys(int32_t first, int32_t last) {
    const size_t n = last >= first ? static_cast<size_t>(last - first + 1) : 0;
    keys_.assign(n * keyLength_, '\0');
    held_.assign(n, 0);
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
      if (held_[slot]) {
        problems_.add("record " + std::to_string(recno) + " has two keys");
        return;
      }
      held_[slot] = 1;
      std::memcpy(keys_.data() + slot * keyLength_, key.data(), keyLength_);
      ++stored_;
    };
    int rc = surveyIndex(tag_.file(), visitor);
    if (firstWalk_ && tag_.unique()) endHolders();
    return rc;
  }

  int compareRecords(int32_t first, int32_t last) {
    table_.select(nullptr);
    std::string want;
    for (int32_t r = first; r <= last; ++r) {
      if (int rc = table_.go(r)) return rc < 0 ? rc : kErrRead;
      bool included = false;
      if (tag_.keyOf(&want, &included) < 0) {
        problems_.add("the key expression fails on record " + std::to_string(r));
        continue;
      }
      const size_t slot = static_cast<size_t>(r - first);
      if (!included) {
        if (held_[slot]) {
          problems_.add("record " + std::to_string(r) + " has a key, though the filter leaves it out");
        }
        continue;
      }
      ++expected_;
      if (!held_[slot]) {
        if (!tag_.unique()) problems_.add("record " + std::to_string(r) + " has no key");
        continue;
      }
      std::string_view got(keys_.data() + slot * keyLength_, keyLength_);
      if (got != want) {
        problems_.add("record " + std::to_string(r) + " has the stale key " + quoted(got) +
                      " (its fields give " + quoted(want) + ")");
      }
    }
    return kEngineOk;
  }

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

  Table& table_;
  Tag& tag_;
  ProblemList& problems_;
  const int32_t records_;
  const size_t keyLength_;
  int32_t runLength_ = 1;
  bool firstWalk_ = true;
  std::vector<char> keys_;     // the run's keys, keyLength_ bytes per record
  std::vector<uint8_t> held_;  // the run's records that have a key
  uint64_t entries_ = 0;       // keys in the tree
  uint64_t stored_ = 0;        // of those, the first key of a record the table has
  uint64_t expected_ = 0;      // records the tag covers
  std::string holderKey_;
  std::vector<uint32_t> holders_;
  size_t holderCount_ = 0;
};

}  // namespace

int checkTag(Table& table, Tag& tag, ProblemList& problems, size_t runBytes) {
  return TagChecker(table, tag, problems, runBytes).run();
}

}  // namespace quillon
