#pragma once
// An open index file: its header and a write-back cache of its pages.
//
// Pages are checked (checkNtxPage) when they enter the cache, so the tree
// code may trust counts, offsets and child pointers of every page it gets.
// Changed pages and the header reach the file when evicted and on flush().
// The cache holds up to kCachePages pages, found by page number in a table
// indexed by it, and makes room with the clock algorithm (a page used since
// the hand last passed it is kept one more round). It starts with room for
// kFirstPages and doubles, up to kCachePages, once a quarter of its pages
// were asked for again after they made room: a walk that meets each leaf
// once holds a few pages, seeks and repeated walks soon hold the tree. A
// miss on the page after the previous miss reads kReadAheadPages at once.
// New pages come from pages freed in this session, else from the end of the
// file; freed pages are not linked into the file's free list (its pointer
// stays 0, as other writers keep it), so a page freed and not reused before
// close stays unreachable, which readers accept.
//
// Results are engine codes: kErrIndex for a damaged page (or a node that
// would not fit one), kErrRead and kErrWrite for file failures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xbase/cache_growth.h"
#include "xbase/ntx_format.h"
#include "xbase/storage.h"

namespace quillon {

// Where an insert went down the tree: for each page above the leaf, the
// child taken, and the entries that bound the leaf's key range. The next
// insert that falls in that range goes to the same leaf without descending
// again, while the tree keeps its shape (NtxFile::shape()).
struct NtxInsertHint {
  struct Step {
    uint32_t page;
    int index;
  };
  uint64_t shape = UINT64_MAX;
  int depth = 0;
  Step steps[kNtxMaxDepth];
  bool hasLower = false;  // entries below the range (exclusive)
  bool hasUpper = false;  // and above it (exclusive)
  uint32_t lowerRecno = 0;
  uint32_t upperRecno = 0;
  uint8_t lowerKey[kNtxMaxKeyLength];
  uint8_t upperKey[kNtxMaxKeyLength];
};

class NtxFile {
 public:
  // Reads and checks the header. *why says what is wrong on kErrIndex.
  static int open(std::unique_ptr<StorageFile> file, std::unique_ptr<NtxFile>* out,
                  const char** why);
  // Writes a new index: `header` and an empty root page.
  static int create(std::unique_ptr<StorageFile> file, const NtxHeader& header,
                    std::unique_ptr<NtxFile>* out);

  const NtxHeader& header() const { return header_; }
  uint32_t root() const { return header_.root; }
  void setRoot(uint32_t page);
  // Counts a key change in the header's version word.
  void countChange();
  // Changes every time a page or the root changes; cursors compare it.
  uint64_t stamp() const { return stamp_; }
  // Changes whenever a page is written whole, allocated or released, or the
  // root moves: everything but a change in place through editPage(), which
  // keeps the pages where they are and the keys between them.
  uint64_t shape() const { return shape_; }
  NtxInsertHint& insertHint() { return hint_; }

  // The page at byte offset `page`, valid until the next call of this
  // object. REQUIRES: page is a multiple of 1024 and at least 1024.
  int page(uint32_t page, const uint8_t** out) {
    if (last_ != nullptr && lastPage_ == page) {  // a walk asks for one leaf many times
      *out = last_->data;
      return 0;
    }
    return pageSlow(page, out);
  }
  // The same page for changing in place (ntx_format.h), its slots made
  // distinct first where another writer's were not: it is marked changed,
  // and cursors see a new stamp. The caller keeps the page sound.
  int editPage(uint32_t page, uint8_t** out);
  // Puts a whole page, sound and with distinct slots, in place of `page`.
  int writePage(uint32_t page, const uint8_t* bytes);
  int readNode(uint32_t page, NtxNode* node);
  int writeNode(uint32_t page, const NtxNode& node);
  int allocate(uint32_t* page);
  void release(uint32_t page);

  // Empties the index for a rebuild: the file is cut to the header and one
  // page, the cache is dropped. The root is then at 1024.
  int reset();
  // Writes whole pages, sound and with distinct slots, straight to the
  // file at `page` (their first), past the cache, and extends the file over
  // them: for a bulk build after reset(), when the cache holds none of them.
  int writeFresh(uint32_t page, const uint8_t* pages, size_t bytes);

  // Writes every changed page and the header.
  int flush();
  int sync();
  bool changed() const { return headerDirty_ || dirtyPages_ > 0; }
  StorageFile& file() { return *file_; }
  const char* lastReason() const { return reason_; }

 // Pages kept in memory: 4 MiB, the upper levels of any tree, the working
  // set of a browse, and every page of a tag of short keys over a hundred
  // thousand records, so that walking it again reads no page twice.
  static constexpr size_t kCachePages = 4096;
  static constexpr size_t kFirstPages = 64;
  static constexpr size_t kReadAheadPages = 16;

 private:
  static constexpr int32_t kNotCached = -1;
  struct Frame {
    uint8_t data[kNtxPageSize];
    uint32_t page = 0;
    bool dirty = false;
    bool used = false;      // since the clock's hand last passed
    bool distinct = false;  // its slots are known to point at distinct items
  };

  explicit NtxFile(std::unique_ptr<StorageFile> file) : file_(std::move(file)) {}
  // The cached frame of `page`, read (and checked) on a miss.
  int load(uint32_t page, Frame** out);
  int pageSlow(uint32_t page, const uint8_t** out);
  // A frame for `page`, which is not cached: a new one while the cache has
  // room, else the clock's victim, written first when changed.
  int claim(uint32_t page, Frame** out);
  // The frame of `page` to overwrite whole: cached or claimed, not read.
  int frameToWrite(uint32_t page, Frame** out);
  void markDirty(Frame* f);
  int writeHeader();

  std::unique_ptr<StorageFile> file_;
  NtxHeader header_;
  uint64_t end_ = 0;  // file length in pages written or reserved
  uint64_t stamp_ = 0;
  uint64_t shape_ = 0;
  NtxInsertHint hint_;
  bool headerDirty_ = false;
  int dirtyPages_ = 0;
  std::vector<std::unique_ptr<Frame>> frames_;
  std::vector<int32_t> frameOf_;  // by page number (offset / 1024); kNotCached
  size_t hand_ = 0;
  CacheGrowth growth_{kFirstPages, kCachePages};  // frames allowed now
  uint32_t lastMiss_ = 0;
  std::vector<uint8_t> staging_;  // pages read at once
  // The page used last: a walk asks for the same leaf many times in a row.
  uint32_t lastPage_ = 0;
  Frame* last_ = nullptr;
  std::vector<uint32_t> freed_;
  const char* reason_ = "";
};

}  // namespace quillon
