#include "dbftool/index_survey.h"

#include <cstring>
#include <unordered_set>

#include "xbase/engine_result.h"
#include "xbase/ntx_format.h"

namespace quillon {
namespace {

class Surveyor {
 public:
  Surveyor(NtxFile& file, IndexSurvey* out) : file_(file), out_(out) {}

  int walk(uint32_t page, int depth) {
    if (depth >= kNtxMaxDepth) {
      problem(page, "the tree is deeper than any index can be (its pages form a loop)");
      out_->complete = false;
      return kEngineOk;
    }
    if (!seen_.insert(page).second) {
      problem(page, "page reached a second time");
      out_->complete = false;
      return kEngineOk;
    }
    const uint8_t* p = nullptr;
    int rc = file_.page(page, &p);
    if (rc == kErrIndex) {
      problem(page, std::string("damaged page (") + file_.lastReason() + ")");
      out_->complete = false;
      return kEngineOk;
    }
    if (rc != kEngineOk) return rc;
    // The page stays valid only until the next page is read: copy it.
    std::vector<uint8_t> copy(p, p + kNtxPageSize);
    NtxPageView view(copy.data(), file_.header());
    const int count = view.count();
    if (depth > 0 && count < file_.header().halfKeys) {
      problem(page, "page holds " + std::to_string(count) + " keys, fewer than half (" +
                        std::to_string(file_.header().halfKeys) + ")");
    }
    if (view.leaf()) {
      if (leafDepth_ < 0) leafDepth_ = depth;
      if (depth != leafDepth_) problem(page, "leaf at another depth than the first leaf");
      for (int i = 0; i < count; ++i) visit(view.key(i), view.recno(i));
      return kEngineOk;
    }
    if (depth == 0 && count == 0) problem(page, "branch root without keys");
    for (int i = 0; i <= count; ++i) {
      if (int e = walk(view.child(i), depth + 1)) return e;
      if (i < count) visit(view.key(i), view.recno(i));
    }
    return kEngineOk;
  }

 private:
  void problem(uint32_t page, const std::string& what) {
    out_->problems.push_back("page " + std::to_string(page) + ": " + what);
  }

  void visit(std::string_view key, uint32_t recno) {
    if (!out_->entries.empty()) {
      const NtxEntry& last = out_->entries.back();
      if (std::memcmp(last.key.data(), key.data(), key.size()) > 0) {
        out_->problems.push_back("key of record " + std::to_string(recno) +
                                 " stands after the greater key of record " +
                                 std::to_string(last.recno));
      }
    }
    out_->entries.push_back({std::string(key), recno});
  }

  NtxFile& file_;
  IndexSurvey* out_;
  std::unordered_set<uint32_t> seen_;
  int leafDepth_ = -1;
};

}  // namespace

int surveyIndex(NtxFile& file, IndexSurvey* out) {
  *out = IndexSurvey();
  return Surveyor(file, out).walk(file.root(), 0);
}

}  // namespace quillon
