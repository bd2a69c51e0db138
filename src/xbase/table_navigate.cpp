// Positioning: record order, tag order and seek.
#include <algorithm>
#include <cstring>

#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// How far ahead of a walk through a tag its records are fetched into the
// processor's cache: a walk in key order meets records in no order the
// processor can foresee, and each would otherwise wait for memory.
constexpr int kPrefetchSteps = 8;

}  // namespace

int Table::readRecord(int32_t record, char* out) {
  // A record still gathered in the batch of appends is written first.
  if (!batch_.empty() && static_cast<uint32_t>(record) >= batchFirst_) {
    if (int rc = writeBatch()) return rc;
    if (record > recordCount()) return report(kErrRead, "Reading a record", std::to_string(record));
  }
  const size_t length = header_.recordLength;
  const uint64_t offset = header_.headerLength + static_cast<uint64_t>(record - 1) * length;
  size_t got = 0;
  if (file_->read(offset, out, length, &got) != 0 || got < length) {
    return report(kErrRead, "Reading a record", std::to_string(record));
  }
  return kEngineOk;
}

void Table::prefetchRecord(uint32_t record) const {
  if (record < 1 || record > header_.recordCount) return;
  file_->prefetch(header_.headerLength + static_cast<uint64_t>(record - 1) * header_.recordLength,
                  header_.recordLength);
}

void Table::setEof() {
  recno_ = recordCount() + 1;
  eof_ = true;
  std::fill(record_.begin(), record_.end(), ' ');
  pendingMemo_.clear();
  changed_ = false;
}

int Table::loadRecord(int32_t record) {
  // The buffer holds the stored record (nothing is changed while moving).
  if (int rc = readRecord(record, record_.data())) {
    // A short read may have filled part of the buffer: the record it held
    // comes back, or the table goes to the end.
    const bool back = !eof_ && recno_ >= 1 && recno_ <= recordCount();
    if (!back || readRecord(recno_, record_.data()) != kEngineOk) setEof();
    return rc;
  }
  if (!pendingMemo_.empty()) pendingMemo_.clear();
  changed_ = false;
  recno_ = record;
  eof_ = false;
  bof_ = false;
  return kEngineOk;
}

int Table::go(int32_t record) {
  if (int rc = settle()) return rc;
  if (record < 1 || record > recordCount()) {
    setEof();
    return kEof;
  }
  return loadRecord(record);
}

int Table::loadFromCursor(Tag& tag) {
  uint32_t record = tag.cursor().recno();
  if (record < 1 || record > static_cast<uint32_t>(recordCount())) {
    return report(kErrIndex, "Index names a record the table does not have", tag.path());
  }
  return loadRecord(static_cast<int32_t>(record));
}

int Table::goEnd(bool first) {
  if (int rc = settle()) return rc;
  bof_ = false;
  if (Tag* t = selected_) {
    NtxCursor& c = t->cursor();
    int rc = first != t->descending() ? c.first() : c.last();
    if (rc == kEof || rc == kBof) {
      setEof();
      return kEof;
    }
    if (rc < 0) return report(rc, "Reading an index", t->path());
    return loadFromCursor(*t);
  }
  if (recordCount() == 0) {
    setEof();
    return kEof;
  }
  return loadRecord(first ? 1 : recordCount());
}

int Table::top() { return goEnd(true); }
int Table::bottom() { return goEnd(false); }

int Table::syncCursor(Tag& tag, bool* onRecord) {
  NtxCursor& c = tag.cursor();
  *onRecord = true;
  if (c.positioned() && c.recno() == static_cast<uint32_t>(recno_)) return kEngineOk;
  std::string key;
  bool included = true;
  exprRecord_ = storedRecord();
  exprStored_ = true;
  int rc = tag.keyOf(&key, &included);
  exprRecord_ = record_.data();
  exprStored_ = false;
  if (rc < 0) return rc;
  // A record the filter leaves out has no entry; (key, recno) order still
  // tells where it would stand.
  rc = c.locate(key, static_cast<uint32_t>(recno_), included);
  if (rc < 0) return rc;
  *onRecord = rc == kEngineOk;
  return kEngineOk;
}

int Table::stepTag(Tag& tag, int32_t count) {
  NtxCursor& c = tag.cursor();
  bool forward = (count > 0) != tag.descending();
  int32_t steps = count > 0 ? count : -count;
  int rc = kEngineOk;
  if (eof_) {
    if (count > 0) return kEof;
    rc = tag.descending() ? c.first() : c.last();
    --steps;
  } else {
    bool onRecord = true;
    if ((rc = syncCursor(tag, &onRecord)) < 0) return report(rc, "Reading an index", tag.path());
    if (!onRecord) {
      // The cursor stands on the entry after the record: one step forward
      // is already taken.
      if (forward) {
        --steps;
        rc = c.positioned() ? kEngineOk : kEof;
      } else if (!c.positioned()) {
        rc = c.last();
        --steps;
      }
    }
  }
  while (steps > 0 && rc == kEngineOk) {
    rc = forward ? c.next() : c.prev();
    --steps;
  }
  if (rc < 0) return report(rc, "Reading an index", tag.path());
  if (rc == kEngineOk && file_->worthPrefetching()) {
    prefetchRecord(c.recnoAhead(forward ? kPrefetchSteps : -kPrefetchSteps));
  }
  if (rc == kEof || rc == kBof) {
    if (count > 0) {
      setEof();
      return kEof;
    }
    // Before the first: stay on the first record of the order.
    int t = top();
    if (t != kEngineOk) return t;
    bof_ = true;
    return kBof;
  }
  return loadFromCursor(tag);
}

int Table::skip(int32_t count) {
  if (int rc = settle()) return rc;
  bof_ = false;
  if (count == 0) return eof_ ? kEof : kEngineOk;
  if (selected_ != nullptr) return stepTag(*selected_, count);
  int64_t target = (eof_ ? static_cast<int64_t>(recordCount()) + 1 : recno_) + count;
  if (target > recordCount()) {
    setEof();
    return kEof;
  }
  if (target < 1) {
    if (recordCount() == 0) {
      setEof();
      return kEof;
    }
    if (int rc = loadRecord(1)) return rc;
    bof_ = true;
    return kBof;
  }
  return loadRecord(static_cast<int32_t>(target));
}

int Table::seek(std::string_view text) {
  if (int rc = settle()) return rc;
  bof_ = false;
  Tag* t = selected_;
  if (t == nullptr) return kNoTag;
  std::string key;
  if (int rc = t->seekKey(text, &key)) {
    return env_->error(rc, "Seek value does not fit the tag's key", t->name().c_str());
  }
  NtxCursor& c = t->cursor();
  int rc = t->descending() ? c.seekLast(key) : c.seek(key);
  if (rc == kEof || rc == kBof) {
    setEof();
    return kEof;
  }
  if (rc < 0) return report(rc, "Reading an index", t->path());
  bool exact = c.key().compare(0, key.size(), key) == 0;
  if (int e = loadFromCursor(*t)) return e;
  return exact ? kEngineOk : kAfter;
}

}  // namespace quillon
