#include "dbftool/index_survey.h"

#include <array>
#include <cstring>
#include <vector>

#include "dbftool/count_text.h"
#include "xbase/engine_result.h"
#include "xbase/ntx_format.h"

namespace quillon {
namespace {

// The pages of one level of the tree are read through a window of the
// file that grows while the level is met in file order (a built tree lays
// each level out so) and shrinks while few of the pages it holds are used
// (a tree grown at many places), so that neither costs a read per page or
// a window per page.
class Window {
 public:
  // Copies the page at `page` (inside the first `fileEnd` bytes) into `into`.
  bool fetch(StorageFile& file, uint64_t fileEnd, uint64_t page, uint8_t* into) {
    if (page < start_ || page + kNtxPageSize > start_ + bytes_) {
      if (bytes_ > 0 && page == start_ + bytes_) {
        pages_ = std::min(2 * pages_, kMaxPages);
      } else if (served_ * 4 < pages_) {
        pages_ = std::max<size_t>(pages_ / 2, 1);
      }
      if (data_.size() < pages_ * kNtxPageSize) data_.resize(pages_ * kNtxPageSize);
      size_t want = static_cast<size_t>(std::min<uint64_t>(pages_ * kNtxPageSize, fileEnd - page));
      size_t got = 0;
      if (file.read(page, data_.data(), want, &got) != 0 || got < kNtxPageSize) return false;
      start_ = page;
      bytes_ = got - got % kNtxPageSize;
      served_ = 0;
    }
    std::memcpy(into, data_.data() + (page - start_), kNtxPageSize);
    ++served_;
    return true;
  }

 private:
  static constexpr size_t kMaxPages = 64;
  std::vector<uint8_t> data_;
  uint64_t start_ = 0;
  size_t bytes_ = 0;
  size_t pages_ = 1;
  size_t served_ = 0;  // pages used of the window read last
};

class Surveyor {
 public:
  Surveyor(NtxFile& file, const IndexSurveyVisitor& visitor, uint64_t fileEnd)
      : file_(file), visitor_(visitor), fileEnd_(fileEnd), pages_(kNtxMaxDepth), windows_(kNtxMaxDepth),
        seen_((fileEnd / kNtxPageSize + 63) / 64, 0) {}

  int walk(uint32_t page, int depth) {
    if (depth >= kNtxMaxDepth) {
      problem(page, "the tree is deeper than any index can be (its pages form a loop)");
      return kEngineOk;
    }
    if (const char* why = readPage(page, depth, pages_[depth].data())) {
      if (why == kReadFailed) return kErrRead;
      problem(page, why);
      return kEngineOk;
    }
    NtxPageView view(pages_[depth].data(), file_.header());
    const int count = view.count();
    if (depth > 0 && count < file_.header().halfKeys) {
      problem(page, "page holds " + counted(count, "key") + ", fewer than half (" +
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
  static constexpr const char* kReadFailed = "read failed";

  // Null when the page was read and passed its check, else the fault.
  const char* readPage(uint32_t page, int depth, uint8_t* into) {
    const uint64_t slot = page / kNtxPageSize;
    if (page < kNtxPageSize || page % kNtxPageSize != 0 || page + uint64_t{kNtxPageSize} > fileEnd_) {
      reason_ = "damaged page (page pointer outside the index file)";
      return reason_.c_str();
    }
    uint64_t& word = seen_[slot / 64];
    const uint64_t bit = uint64_t{1} << (slot % 64);
    if (word & bit) return "page reached a second time";
    word |= bit;
    if (!windows_[depth].fetch(file_.file(), fileEnd_, page, into)) return kReadFailed;
    if (const char* why = checkNtxPage(into, file_.header(), fileEnd_)) {
      reason_ = std::string("damaged page (") + why + ")";
      return reason_.c_str();
    }
    return nullptr;
  }

  void problem(uint32_t page, const std::string& what) {
    visitor_.problem("page " + std::to_string(page) + ": " + what);
  }

  void visit(std::string_view key, uint32_t recno) {
    if (havePrevious_ && std::memcmp(previous_.data(), key.data(), key.size()) > 0) {
      visitor_.problem("key of record " + std::to_string(recno) +
                       " stands after the greater key of record " + std::to_string(previousRecno_));
    }
    previous_.assign(key);
    previousRecno_ = recno;
    havePrevious_ = true;
    visitor_.entry(key, recno);
  }

  NtxFile& file_;
  const IndexSurveyVisitor& visitor_;
  uint64_t fileEnd_;
  std::vector<std::array<uint8_t, kNtxPageSize>> pages_;  // one per level
  std::vector<Window> windows_;                           // one per level
  std::vector<uint64_t> seen_;                            // a bit per page of the file
  std::string reason_;
  std::string previous_;
  uint32_t previousRecno_ = 0;
  bool havePrevious_ = false;
  int leafDepth_ = -1;
};

}  // namespace

int surveyIndex(NtxFile& file, const IndexSurveyVisitor& visitor) {
  uint64_t size = 0;
  if (file.file().size(&size) != 0) return kErrRead;
  return Surveyor(file, visitor, size - size % kNtxPageSize).walk(file.root(), 0);
}

}  // namespace quillon
