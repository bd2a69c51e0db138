#include "xbase/ntx_file.h"

#include <algorithm>
#include <cstring>

#include "xbase/engine_result.h"

namespace quillon {
namespace {

// Pages kept in memory per index: 4 MiB, the upper levels of any tree, the
// working set of a browse, and every page of a tag of short keys over a
// hundred thousand records, so that walking it again reads no page twice.
constexpr size_t kCachePages = 4096;

}  // namespace

int NtxFile::open(std::unique_ptr<StorageFile> file, std::unique_ptr<NtxFile>* out,
                  const char** why) {
  std::unique_ptr<NtxFile> ntx(new NtxFile(std::move(file)));
  uint64_t size = 0;
  if (ntx->file_->size(&size) != 0) {
    *why = "index file size unknown";
    return kErrRead;
  }
  uint8_t page[kNtxPageSize];
  size_t got = 0;
  if (ntx->file_->read(0, page, kNtxPageSize, &got) != 0) {
    *why = "index header unreadable";
    return kErrRead;
  }
  if (got < kNtxPageSize) {
    *why = "index file shorter than its header";
    return kErrIndex;
  }
  if (const char* reason = parseNtxHeader(page, size, &ntx->header_)) {
    *why = reason;
    return kErrIndex;
  }
  ntx->end_ = size - size % kNtxPageSize;
  *out = std::move(ntx);
  return kEngineOk;
}

int NtxFile::create(std::unique_ptr<StorageFile> file, const NtxHeader& header,
                    std::unique_ptr<NtxFile>* out) {
  std::unique_ptr<NtxFile> ntx(new NtxFile(std::move(file)));
  ntx->header_ = header;
  ntx->header_.root = kNtxPageSize;
  ntx->header_.freePage = 0;
  if (int rc = ntx->reset()) return rc;
  *out = std::move(ntx);
  return kEngineOk;
}

void NtxFile::setRoot(uint32_t page) {
  header_.root = page;
  headerDirty_ = true;
  ++stamp_;
}

void NtxFile::countChange() {
  ++header_.version;
  headerDirty_ = true;
}

int NtxFile::load(uint32_t page, Cached** out) {
  if (last_ != nullptr && lastPage_ == page) {
    *out = last_;
    return kEngineOk;
  }
  auto it = cache_.find(page);
  if (it != cache_.end()) {
    Cached* c = it->second.get();
    lru_.splice(lru_.begin(), lru_, c->lru);
    lastPage_ = page;
    last_ = c;
    *out = c;
    return kEngineOk;
  }
  if (page < kNtxPageSize || page % kNtxPageSize != 0 ||
      static_cast<uint64_t>(page) + kNtxPageSize > end_) {
    reason_ = "page pointer outside the index file";
    return kErrIndex;
  }
  if (int rc = evictIfFull()) return rc;
  auto c = std::make_unique<Cached>();
  size_t got = 0;
  if (file_->read(page, c->data, kNtxPageSize, &got) != 0) {
    reason_ = "index page unreadable";
    return kErrRead;
  }
  if (got < kNtxPageSize) {
    reason_ = "index page cut short";
    return kErrIndex;
  }
  if (const char* why = checkNtxPage(c->data, header_, end_)) {
    reason_ = why;
    return kErrIndex;
  }
  lru_.push_front(page);
  c->lru = lru_.begin();
  lastPage_ = page;
  last_ = c.get();
  *out = c.get();
  cache_[page] = std::move(c);
  return kEngineOk;
}

int NtxFile::evictIfFull() {
  while (cache_.size() >= kCachePages) {
    uint32_t victim = lru_.back();
    Cached* c = cache_[victim].get();
    if (c->dirty) {
      if (file_->write(victim, c->data, kNtxPageSize) != 0) {
        reason_ = "index page not written";
        return kErrWrite;
      }
      --dirtyPages_;
    }
    lru_.pop_back();
    if (last_ == c) last_ = nullptr;
    cache_.erase(victim);
  }
  return kEngineOk;
}

int NtxFile::page(uint32_t page, const uint8_t** out) {
  Cached* c = nullptr;
  if (int rc = load(page, &c)) return rc;
  *out = c->data;
  return kEngineOk;
}

int NtxFile::readNode(uint32_t page, NtxNode* node) {
  Cached* c = nullptr;
  if (int rc = load(page, &c)) return rc;
  decodeNtxNode(c->data, header_, node);
  return kEngineOk;
}

int NtxFile::writeNode(uint32_t page, const NtxNode& node) {
  if (node.count > header_.maxKeys || node.items.size() < static_cast<size_t>(node.count + 1) * header_.itemLength) {
    reason_ = "page overfilled (a damaged tree)";
    return kErrIndex;
  }
  Cached* c = nullptr;
  auto it = cache_.find(page);
  if (it != cache_.end()) {
    c = it->second.get();
    lru_.splice(lru_.begin(), lru_, c->lru);
  } else {
    if (int rc = evictIfFull()) return rc;
    auto fresh = std::make_unique<Cached>();
    lru_.push_front(page);
    fresh->lru = lru_.begin();
    c = fresh.get();
    cache_[page] = std::move(fresh);
  }
  lastPage_ = page;
  last_ = c;
  encodeNtxNode(node, header_, c->data);
  if (!c->dirty) {
    c->dirty = true;
    ++dirtyPages_;
  }
  ++stamp_;
  return kEngineOk;
}

int NtxFile::allocate(uint32_t* page) {
  if (!freed_.empty()) {
    *page = freed_.back();
    freed_.pop_back();
    return kEngineOk;
  }
  if (end_ + kNtxPageSize > UINT32_MAX) {
    reason_ = "index file full";
    return kErrWrite;
  }
  *page = static_cast<uint32_t>(end_);
  end_ += kNtxPageSize;
  return kEngineOk;
}

void NtxFile::release(uint32_t page) {
  NtxNode empty;
  empty.items.assign(header_.itemLength, 0);
  writeNode(page, empty);
  freed_.push_back(page);
}

int NtxFile::writeHeader() {
  uint8_t page[kNtxPageSize];
  encodeNtxHeader(header_, page);
  if (file_->write(0, page, kNtxPageSize) != 0) {
    reason_ = "index header not written";
    return kErrWrite;
  }
  headerDirty_ = false;
  return kEngineOk;
}

int NtxFile::reset() {
  last_ = nullptr;
  cache_.clear();
  lru_.clear();
  freed_.clear();
  dirtyPages_ = 0;
  ++stamp_;
  if (file_->truncate(0) != 0) {
    reason_ = "index file not emptied";
    return kErrWrite;
  }
  header_.root = kNtxPageSize;
  end_ = 2 * kNtxPageSize;
  if (int rc = writeHeader()) return rc;
  NtxNode empty;
  empty.items.assign(header_.itemLength, 0);
  uint8_t page[kNtxPageSize];
  encodeNtxNode(empty, header_, page);
  if (file_->write(kNtxPageSize, page, kNtxPageSize) != 0) {
    reason_ = "index root not written";
    return kErrWrite;
  }
  return kEngineOk;
}

int NtxFile::flush() {
  if (dirtyPages_ > 0) {
    // In offset order: sequential writes, and a file that grows in order.
    std::vector<uint32_t> pages;
    for (auto& [offset, c] : cache_) {
      if (c->dirty) pages.push_back(offset);
    }
    std::sort(pages.begin(), pages.end());
    for (uint32_t offset : pages) {
      Cached* c = cache_[offset].get();
      if (file_->write(offset, c->data, kNtxPageSize) != 0) {
        reason_ = "index page not written";
        return kErrWrite;
      }
      c->dirty = false;
      --dirtyPages_;
    }
  }
  if (headerDirty_) return writeHeader();
  return kEngineOk;
}

int NtxFile::sync() {
  if (file_->sync() != 0) {
    reason_ = "index file not synced";
    return kErrWrite;
  }
  return kEngineOk;
}

}  // namespace quillon
