// Writing records: the changed buffer, appends, and the tags kept in step.
#include <cstring>
#include <span>

#include "xbase/byte_order.h"
#include "xbase/code4.h"
#include "xbase/ntx_tree.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// Appended records gathered before they are written together.
constexpr size_t kBatchBytes = 65536;

// The header's record count (bytes 4..7), which takes appended records in.
int writeRecordCount(CachedFile& file, uint32_t count) {
  uint8_t bytes[4];
  putU32(bytes, count);
  return file.write(4, bytes, 4);
}

}  // namespace

int Table::markDirty() {
  modified_ = true;
  if (dirtyMarked_) return kEngineOk;
  uint8_t mark = 1;
  if (file_->write(kDbfDirtyOffset, &mark, 1) != 0) {
    return report(kErrWrite, "Writing the table header");
  }
  header_.reserved[kDbfDirtyOffset - 12] = 1;
  dirtyMarked_ = true;
  return kEngineOk;
}

int Table::writeHeader(bool clean) {
  if (clean && !indexesStale_) header_.reserved[kDbfDirtyOffset - 12] = 0;
  if (modified_) todayHeaderDate(header_.date);
  uint8_t prefix[32];
  encodeDbfPrefix(header_, prefix);
  if (file_->write(0, prefix, 32) != 0) return report(kErrWrite, "Writing the table header");
  dirtyMarked_ = header_.dirty();
  return kEngineOk;
}

void Table::revertBuffer() {
  pendingMemo_.clear();
  const bool wasChanged = changed_;
  changed_ = false;
  if (appending_) {
    appending_ = false;
    if (beforeAppend_ >= 1 && beforeAppend_ <= recordCount() &&
        loadRecord(beforeAppend_) == kEngineOk) {
      return;
    }
    setEof();
    return;
  }
  if (wasChanged) record_ = stored_;  // stored_ is kept only once changed
}

void Table::beginChange() {
  // The record as stored is kept from its first change on, for the keys it
  // held and for putting the buffer back.
  if (!changed_ && !appending_) stored_ = record_;
  changed_ = true;
}

int Table::settleRecord() {
  if (!changed_ && !appending_) return kEngineOk;
  if (appending_) {
    revertBuffer();
    return kEngineOk;
  }
  return writeRecord();
}

int Table::settle() {
  // The batch first: the record put back or rewritten may be one of it.
  int rc = writeBatch();
  int r = settleRecord();
  return rc != kEngineOk ? rc : r;
}

int Table::setAppendBatching(bool on) {
  int rc = on ? kEngineOk : settle();
  batching_ = on;
  return rc;
}

int Table::writeBatch() {
  if (batch_.empty()) return kEngineOk;
  const uint64_t offset =
      header_.headerLength + static_cast<uint64_t>(batchFirst_ - 1) * header_.recordLength;
  batch_.push_back(0x1A);
  int err = file_->write(offset, batch_.data(), batch_.size());
  if (err == 0) err = writeRecordCount(*file_, header_.recordCount);
  batch_.clear();
  if (err == 0) return kEngineOk;
  // The records of the batch are not the table's: the file's count stays
  // at those before them, and the tags, which took their keys, are rebuilt.
  header_.recordCount = batchFirst_ - 1;
  indexesStale_ = true;
  if (recno_ > recordCount()) setEof();
  return report(kErrWrite, "Writing appended records", std::strerror(err));
}

int Table::writeRecord() {
  if (!changed_ && !appending_) return kEngineOk;
  if (readOnly_) {
    revertBuffer();
    return report(kErrPermission, "Table opened read-only");
  }
  if (!appending_ && (eof_ || recno_ < 1 || recno_ > recordCount())) {
    revertBuffer();  // changes at the end of the file have no record to go to
    return kEof;
  }
  // A gathered record goes to the file with its batch before it is
  // rewritten there.
  if (!appending_ && !batch_.empty() && static_cast<uint32_t>(recno_) >= batchFirst_) {
    if (int rc = writeBatch()) {
      revertBuffer();
      return rc;
    }
    if (eof_) return kEof;
  }
  const uint32_t recno = appending_ ? header_.recordCount + 1 : static_cast<uint32_t>(recno_);
  // Keys before and after, for every tag; the strings are kept from one
  // write to the next.
  size_t tags = 0;
  for (const auto& index : indexes_) tags += index->tags().size();
  if (keyChanges_.size() < tags) keyChanges_.resize(tags);
  size_t used = 0;
  for (const auto& index : indexes_) {
    for (const auto& t : index->tags()) {
      KeyChange& k = keyChanges_[used];
      k.tag = t.get();
      k.hadOld = false;
      int rc = t->keyOf(&k.newKey, &k.hasNew);
      if (rc == kEngineOk && !appending_) {
        exprRecord_ = storedRecord();
        exprStored_ = true;
        rc = t->keyOf(&k.oldKey, &k.hadOld);
        exprRecord_ = record_.data();
        exprStored_ = false;
      }
      if (rc < 0) {
        revertBuffer();
        return report(rc, "Evaluating an index key", t->name());
      }
      if (k.hadOld == k.hasNew && (!k.hasNew || k.oldKey == k.newKey)) continue;
      ++used;
    }
  }
  const std::span<KeyChange> changes(keyChanges_.data(), used);
  // Unique tags first: a refusal must leave everything as it was.
  for (KeyChange& k : changes) {
    if (!k.hasNew || !k.tag->unique()) continue;
    bool found = false;
    int rc = ntxContainsOther(k.tag->file(), k.newKey, appending_ ? 0 : recno, &found);
    if (rc < 0) {
      revertBuffer();
      return report(rc, "Reading an index", k.tag->path());
    }
    if (!found) continue;
    if (k.tag->uniqueMode() == kUniqueRefused) {
      revertBuffer();
      return env_->softResult(kUniqueRefused);
    }
    k.hasNew = false;  // mode 25: the record goes on without this key
  }
  if (int rc = markDirty()) {
    revertBuffer();
    return rc;
  }
  // Memo text before the record that points to it.
  for (auto& [index, text] : pendingMemo_) {
    const DbfField& f = header_.fields[index];
    uint32_t block = 0;
    if (int rc = memo_->write(text, &block)) {
      revertBuffer();
      return report(rc, "Writing a memo");
    }
    std::string digits = memoFieldText(block);
    std::memcpy(record_.data() + f.offset, digits.data(), f.length);
  }
  pendingMemo_.clear();
  // The record, then the count that makes an appended record part of it.
  uint64_t offset = header_.headerLength + static_cast<uint64_t>(recno - 1) * header_.recordLength;
  int err = 0;
  if (appending_ && batching_) {
    if (batch_.empty()) batchFirst_ = recno;
    batch_.insert(batch_.end(), record_.begin(), record_.end());
  } else if (appending_) {
    writeBuffer_.assign(record_.begin(), record_.end());
    writeBuffer_.push_back(0x1A);
    err = file_->write(offset, writeBuffer_.data(), writeBuffer_.size());
    if (err == 0) err = writeRecordCount(*file_, recno);
  } else {
    // The whole new image in the journal before it goes over the old one,
    // so that a write cut off part way can be completed at the next open.
    err = journal_->record(offset, record_.data(), record_.size());
    if (err != 0) {
      revertBuffer();
      return report(kErrWrite, "Writing the record journal",
                    journal_->path() + ": " + std::strerror(err));
    }
    err = file_->write(offset, record_.data(), record_.size());
    if (err != 0 && journal_->record(offset, stored_.data(), stored_.size()) == 0) {
      // The failed write may have left part of the record: the old one
      // goes back, through the journal as well.
      file_->write(offset, stored_.data(), stored_.size());
    }
  }
  if (err != 0) {
    revertBuffer();
    return report(kErrWrite, "Writing a record", std::strerror(err));
  }
  if (appending_) {
    header_.recordCount = recno;
    appending_ = false;
  }
  recno_ = static_cast<int32_t>(recno);
  eof_ = false;
  changed_ = false;
  int result = kEngineOk;
  for (KeyChange& k : changes) {
    NtxFile& ntx = k.tag->file();
    int rc = kEngineOk;
    if (k.hadOld) {
      rc = ntxRemove(ntx, k.oldKey, recno);
      if (rc == kAfter) rc = kEngineOk;  // it had been left out
    }
    if (rc == kEngineOk && k.hasNew) rc = ntxInsert(ntx, k.newKey, recno);
    if (rc < 0 && result == kEngineOk) {
      result = report(rc, "Updating an index", k.tag->path());
      indexesStale_ = true;  // rebuilt at the next open
    }
  }
  if (batch_.size() >= kBatchBytes) {
    int rc = writeBatch();
    if (result == kEngineOk) result = rc;
  }
  return result;
}

int Table::appendStart() {
  if (int rc = settleRecord()) return rc;
  beforeAppend_ = eof_ ? 0 : recno_;
  std::fill(record_.begin(), record_.end(), ' ');
  pendingMemo_.clear();
  appending_ = true;
  changed_ = true;
  return kEngineOk;
}

int Table::append() {
  if (!appending_) {
    if (int rc = appendStart()) return rc;
  }
  if (header_.recordCount >= static_cast<uint32_t>(INT32_MAX - 1)) {
    revertBuffer();
    return report(kErrWrite, "Table holds the most records it can");
  }
  return writeRecord();
}

int Table::appendBlank() {
  if (int rc = appendStart()) return rc;
  return append();
}

void Table::blank() {
  beginChange();
  std::fill(record_.begin() + 1, record_.end(), ' ');
  pendingMemo_.clear();
}

void Table::deleteRecord() {
  if (record_[0] != '*') {
    beginChange();
    record_[0] = '*';
  }
}

void Table::recall() {
  if (record_[0] != ' ') {
    beginChange();
    record_[0] = ' ';
  }
}

int Table::lockRecord(int32_t) { return kEngineOk; }

int Table::unlockRecord() { return appending_ ? kEngineOk : writeRecord(); }

int Table::flush() {
  int result = settle();
  // Read-only: nothing was written, and a mark found set stays for an open
  // that may rebuild.
  if (readOnly_ || (!modified_ && !dirtyMarked_)) return result;
  bool synced = true;
  for (const auto& index : indexes_) {
    for (const auto& t : index->tags()) {
      if (int rc = t->file().flush()) {
        if (result == kEngineOk) result = report(rc, t->file().lastReason(), t->path());
        synced = false;
      } else if (t->file().sync() != kEngineOk) {
        synced = false;
      }
    }
  }
  if (memo_ && memo_->sync() != kEngineOk) synced = false;
  // The mark is cleared only once everything it guards is on the disk.
  if (int rc = writeHeader(synced && result == kEngineOk)) {
    if (result == kEngineOk) result = rc;
  }
  if (file_->sync() != 0 && result == kEngineOk) {
    result = report(kErrWrite, "Syncing the table file");
  }
  modified_ = false;
  return result;
}

}  // namespace quillon
