#pragma once
// An open index file: its header and a write-back cache of its pages.
//
// Pages are checked (checkNtxPage) when they enter the cache, so the tree
// code may trust counts, offsets and child pointers of every page it gets.
// Changed pages and the header reach the file when evicted and on flush().
// New pages come from pages freed in this session, else from the end of the
// file; freed pages are not linked into the file's free list (its pointer
// stays 0, as other writers keep it), so a page freed and not reused before
// close stays unreachable, which readers accept.
//
// Results are engine codes: kErrIndex for a damaged page (or a node that
// would not fit one), kErrRead and kErrWrite for file failures.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "xbase/ntx_format.h"
#include "xbase/storage.h"

namespace quillon {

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

  // The page at byte offset `page`, valid until the next call of this
  // object. REQUIRES: page is a multiple of 1024 and at least 1024.
  int page(uint32_t page, const uint8_t** out);
  int readNode(uint32_t page, NtxNode* node);
  int writeNode(uint32_t page, const NtxNode& node);
  int allocate(uint32_t* page);
  void release(uint32_t page);

  // Empties the index for a rebuild: the file is cut to the header and one
  // page, the cache is dropped. The root is then at 1024.
  int reset();
  // Appends pages in order for a bulk build (no reuse, no reading).
  uint32_t endOfFile() const { return end_; }

  // Writes every changed page and the header.
  int flush();
  int sync();
  bool changed() const { return headerDirty_ || dirtyPages_ > 0; }
  StorageFile& file() { return *file_; }
  const char* lastReason() const { return reason_; }

 private:
  struct Cached {
    uint8_t data[kNtxPageSize];
    bool dirty = false;
    std::list<uint32_t>::iterator lru;
  };

  explicit NtxFile(std::unique_ptr<StorageFile> file) : file_(std::move(file)) {}
  int load(uint32_t page, Cached** out);
  int evictIfFull();
  int writeHeader();

  std::unique_ptr<StorageFile> file_;
  NtxHeader header_;
  uint64_t end_ = 0;  // file length in pages written or reserved
  uint64_t stamp_ = 0;
  bool headerDirty_ = false;
  int dirtyPages_ = 0;
  std::unordered_map<uint32_t, std::unique_ptr<Cached>> cache_;
  std::list<uint32_t> lru_;  // most recently used first
  // The page used last (at the front of lru_): a walk asks for the same
  // leaf many times in a row.
  uint32_t lastPage_ = 0;
  Cached* last_ = nullptr;
  std::vector<uint32_t> freed_;
  const char* reason_ = "";
};

}  // namespace quillon
