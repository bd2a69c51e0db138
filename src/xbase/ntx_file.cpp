/*
 * Serves index pages from memory and writes changed ones back later. Reads go through load(),
 * which checks a page before claim() gives it a frame; whole-page writes get a frame without
 * reading the file. Both leave the page in last_, the shortcut for repeated requests. Changes
 * raise stamp_, and those that may move pages or key ranges raise shape_ too. reset() and
 * writeFresh() write straight to the file, so flush() has nothing to do for their pages.
 */
#include "xbase/ntx_file.h"

#include <algorithm>
#include <cstring>

#include "xbase/engine_result.h"

namespace quillon {
// *out is set only on success; on failure the new object, and the file with it, is destroyed on
// return.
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
  // A partial page at the end is not counted: 5000 bytes give an end of 4096. The root was checked
  // against the full size, but being aligned it lies below this end as well.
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

// Both counters move, so cursors are repositioned and a remembered insert path is dropped.
void NtxFile::setRoot(uint32_t page) {
  header_.root = page;
  headerDirty_ = true;
  ++stamp_;
  ++shape_;
}

void NtxFile::countChange() {
  ++header_.version;
  headerDirty_ = true;
}

int NtxFile::claim(uint32_t page, Frame** out) {
  size_t slot = frames_.size();
  if (slot < growth_.limit()) {
    frames_.push_back(std::make_unique<Frame>());
  } else {
    // Ends within one round and a step, because each frame passed over loses its used mark.
    for (;;) {
      slot = hand_;
      hand_ = (hand_ + 1) % frames_.size();
      if (!frames_[slot]->used) break;
      frames_[slot]->used = false;
    }
    Frame* victim = frames_[slot].get();
    if (victim->dirty) {
      // Written while the table still points here: if the write fails, the changed page stays
      // cached and can be written later.
      if (file_->write(victim->page, victim->data, kNtxPageSize) != 0) {
        reason_ = "index page not written";
        return kErrWrite;
      }
      victim->dirty = false;
      --dirtyPages_;
    }
    const size_t old = victim->page / kNtxPageSize;
    if (old < frameOf_.size() && frameOf_[old] == static_cast<int32_t>(slot)) {
      frameOf_[old] = kNotCached;
    }
    // The frame is about to hold another page, and load() trusts last_ without looking at the
    // table.
    if (last_ == victim) last_ = nullptr;
  }
  const size_t number = page / kNtxPageSize;
  if (number >= frameOf_.size()) frameOf_.resize(number + 1, kNotCached);
  frameOf_[number] = static_cast<int32_t>(slot);
  Frame* f = frames_[slot].get();
  f->page = page;
  f->used = true;
  // The frame's bytes are still the old page's; the caller must fill them before anyone reads the
  // page.
  f->distinct = false;
  *out = f;
  return kEngineOk;
}

int NtxFile::load(uint32_t page, Frame** out) {
  if (last_ != nullptr && lastPage_ == page) {
    *out = last_;
    return kEngineOk;
  }
  // Division alone would take offset 1500 for page 1, so alignment is tested before a cached frame
  // is used.
  const size_t number = page / kNtxPageSize;
  if (number < frameOf_.size() && frameOf_[number] != kNotCached &&
      page % kNtxPageSize == 0) {
    Frame* f = frames_[static_cast<size_t>(frameOf_[number])].get();
    f->used = true;
    lastPage_ = page;
    last_ = f;
    *out = f;
    return kEngineOk;
  }
  // Offsets below one page are the header. The sum is made in 64 bits, as near 4 GiB it would wrap
  // in 32.
  if (page < kNtxPageSize || page % kNtxPageSize != 0 ||
      static_cast<uint64_t>(page) + kNtxPageSize > end_) {
    reason_ = "page pointer outside the index file";
    return kErrIndex;
  }
  growth_.noteMiss(page / kNtxPageSize);
  // A miss on the page after the previous miss reads several at once: a
  // walk in key order meets the leaves of a rebuilt tag in file order.
  size_t pages = 1;
  // lastMiss_ starts at 0, so a first miss at 1024 reads ahead too.
  if (page == lastMiss_ + kNtxPageSize) {
    pages = static_cast<size_t>(std::min<uint64_t>(kReadAheadPages, (end_ - page) / kNtxPageSize));
  }
  staging_.resize(pages * kNtxPageSize);
  size_t got = 0;
  if (file_->read(page, staging_.data(), staging_.size(), &got) != 0) {
    reason_ = "index page unreadable";
    return kErrRead;
  }
  // Only the wanted page has to be complete. Of 2500 bytes read, two pages are used and the rest
  // is dropped.
  if (got < kNtxPageSize) {
    reason_ = "index page cut short";
    return kErrIndex;
  }
  // Checked in the staging buffer, so a damaged page costs no other page its frame.
  if (const char* why = checkNtxPage(staging_.data(), header_, end_)) {
    reason_ = why;
    return kErrIndex;
  }
  // The pages after the wanted one first, so that making room for them
  // cannot push it out; a damaged one is left to be found when asked for.
  const size_t read = got / kNtxPageSize;
  for (size_t i = 1; i < read; ++i) {
    const uint32_t ahead = page + static_cast<uint32_t>(i * kNtxPageSize);
    const size_t n = ahead / kNtxPageSize;
    // The cached copy may hold changes that the file does not have yet.
    if (n < frameOf_.size() && frameOf_[n] != kNotCached) continue;
    const uint8_t* bytes = staging_.data() + i * kNtxPageSize;
    if (checkNtxPage(bytes, header_, end_) != nullptr) continue;
    Frame* f = nullptr;
    if (claim(ahead, &f) != kEngineOk) break;
    std::memcpy(f->data, bytes, kNtxPageSize);
    f->used = false;  // not asked for yet
  }
  // The last page read counts as the miss, so a walk goes on reading ahead: a run of 16 from 2048
  // ends at 17408, and a miss at 18432 continues it.
  lastMiss_ = page + static_cast<uint32_t>((read - 1) * kNtxPageSize);
  Frame* f = nullptr;
  if (int rc = claim(page, &f)) return rc;
  std::memcpy(f->data, staging_.data(), kNtxPageSize);
  lastPage_ = page;
  last_ = f;
  *out = f;
  return kEngineOk;
}

void NtxFile::markDirty(Frame* f) {
  if (!f->dirty) {
    f->dirty = true;
    ++dirtyPages_;
  }
  // Raised for a page already dirty as well, since cursors must notice each change.
  ++stamp_;
}

int NtxFile::pageSlow(uint32_t page, const uint8_t** out) {
  Frame* f = nullptr;
  if (int rc = load(page, &f)) return rc;
  *out = f->data;
  return kEngineOk;
}

int NtxFile::editPage(uint32_t page, uint8_t** out) {
  Frame* f = nullptr;
  if (int rc = load(page, &f)) return rc;
  if (!f->distinct) {
    // An insert writes into an unused slot's item, which must not be the item of a used slot. The
    // page is decoded to a separate node because encoding clears it first. Once per stay in the
    // cache is enough, as distinct is kept with the frame.
    if (!ntxSlotsDistinct(f->data, header_)) {
      NtxNode node;
      decodeNtxNode(f->data, header_, &node);
      encodeNtxNode(node, header_, f->data);
    }
    f->distinct = true;
  }
  markDirty(f);
  *out = f->data;
  return kEngineOk;
}

int NtxFile::readNode(uint32_t page, NtxNode* node) {
  Frame* f = nullptr;
  if (int rc = load(page, &f)) return rc;
  decodeNtxNode(f->data, header_, node);
  return kEngineOk;
}

// Leaves the old bytes in the frame; both callers overwrite all of them and then mark it dirty.
int NtxFile::frameToWrite(uint32_t page, Frame** out) {
  const size_t number = page / kNtxPageSize;
  if (last_ != nullptr && lastPage_ == page) {
    *out = last_;
  } else if (number < frameOf_.size() && frameOf_[number] != kNotCached) {
    *out = frames_[static_cast<size_t>(frameOf_[number])].get();
    (*out)->used = true;
  } else if (int rc = claim(page, out)) {
    return rc;
  }
  lastPage_ = page;
  last_ = *out;
  (*out)->distinct = true;
  ++shape_;
  return kEngineOk;
}

int NtxFile::writeNode(uint32_t page, const NtxNode& node) {
  // A node has count + 1 items, the rightmost child's included: 4 keys of item length 18 need 90
  // bytes.
  if (node.count > header_.maxKeys || node.items.size() < static_cast<size_t>(node.count + 1) * header_.itemLength) {
    reason_ = "page overfilled (a damaged tree)";
    return kErrIndex;
  }
  Frame* f = nullptr;
  if (int rc = frameToWrite(page, &f)) return rc;
  encodeNtxNode(node, header_, f->data);
  markDirty(f);
  return kEngineOk;
}

int NtxFile::writePage(uint32_t page, const uint8_t* bytes) {
  Frame* f = nullptr;
  if (int rc = frameToWrite(page, &f)) return rc;
  std::memcpy(f->data, bytes, kNtxPageSize);
  markDirty(f);
  return kEngineOk;
}

// A page from the end is only reserved: the file does not grow here, so the page must be written
// before it is read.
int NtxFile::allocate(uint32_t* page) {
  ++shape_;
  if (!freed_.empty()) {
    *page = freed_.back();
    freed_.pop_back();
    return kEngineOk;
  }
  // Page pointers are 32-bit, so no page may end beyond what they can express.
  if (end_ + kNtxPageSize > UINT32_MAX) {
    reason_ = "index file full";
    return kErrWrite;
  }
  *page = static_cast<uint32_t>(end_);
  end_ += kNtxPageSize;
  return kEngineOk;
}

void NtxFile::release(uint32_t page) {
  ++shape_;
  NtxNode empty;
  // One item of zeros is the rightmost item of an empty node, and its child of 0 makes the page a
  // leaf.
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
  // Unsaved pages are dropped, not written. last_ goes first, as it points into a frame.
  last_ = nullptr;
  frames_.clear();
  frameOf_.clear();
  hand_ = 0;
  ++shape_;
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

int NtxFile::writeFresh(uint32_t page, const uint8_t* pages, size_t bytes) {
  // The pages are not entered in the cache, so a copy held there would hide them.
  const uint64_t end = static_cast<uint64_t>(page) + bytes;
  if (end > UINT32_MAX) {
    reason_ = "index file full";
    return kErrWrite;
  }
  if (file_->write(page, pages, bytes) != 0) {
    reason_ = "index page not written";
    return kErrWrite;
  }
  end_ = std::max(end_, end);
  ++shape_;
  ++stamp_;
  return kEngineOk;
}

// Pages go before the header, so a moved root is written after the pages it leads to. Marks are
// cleared one by one, and a flush repeated after a failure writes only what is left.
int NtxFile::flush() {
  if (dirtyPages_ > 0) {
    // In offset order: sequential writes, and a file that grows in order.
    std::vector<Frame*> pages;
    for (const auto& f : frames_) {
      if (f->dirty) pages.push_back(f.get());
    }
    std::sort(pages.begin(), pages.end(),
              [](const Frame* a, const Frame* b) { return a->page < b->page; });
    for (Frame* f : pages) {
      if (file_->write(f->page, f->data, kNtxPageSize) != 0) {
        reason_ = "index page not written";
        return kErrWrite;
      }
      f->dirty = false;
      --dirtyPages_;
    }
  }
  if (headerDirty_) return writeHeader();
  return kEngineOk;
}

// Writes no cached page; flush() must come first for changes to be covered.
int NtxFile::sync() {
  if (file_->sync() != 0) {
    reason_ = "index file not synced";
    return kErrWrite;
  }
  return kEngineOk;
}

}  // namespace quillon
