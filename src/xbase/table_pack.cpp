// Whole-table work: packing and the consistency check.
#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "xbase/code4.h"
#include "xbase/ntx_tree.h"
#include "xbase/table.h"

namespace quillon {

// Packs by copying the undeleted records into a new file that replaces the table, and checks a
// table by comparing each tag's tree with keys worked out afresh from the records. Both walk the
// records with scanRecords(), which points exprRecord_ at one record after another, so the
// deletion test and the key expressions read the scanned record and not the current one. Packing
// renumbers records, so the journal is discarded before the new file goes in and reindex() runs
// after. The check stops at the first mismatch and describes it in problem.
int Table::pack() {
  if (int rc = settle()) return rc;
  if (readOnly_) return report(kErrPermission, "Table opened read-only");
  Storage& storage = env_->storage();
  // The packed copy is a new file beside the table (beside the file it
  // names when it is a link) that takes its place once complete.
  std::string temp;
  std::unique_ptr<StorageFile> out;
  if (int err = storage.createBeside(path_, &out, &temp)) {
    return report(kErrCreate, "Creating the packed table", std::strerror(err));
  }
  if (env_->exclusive()) out->lockExclusive();
  auto fail = [&](const char* what) {
    out.reset();
    storage.remove(temp);
    return report(kErrWrite, what, temp);
  };
  // The original header, with the unclean mark set until the tags are built.
  std::string head(header_.headerLength, '\0');
  // The whole header is read, not just the prefix, so the bytes that encodeDbfPrefix() does not
  // rewrite carry over to the packed file.
  size_t got = 0;
  if (file_->read(0, head.data(), head.size(), &got) != 0 || got != head.size()) {
    return fail("Reading the table header");
  }
  DbfHeader packed = header_;
  // kDbfDirtyOffset counts from the start of the file, while reserved begins at byte 12 of the
  // header.
  packed.reserved[kDbfDirtyOffset - 12] = 1;
  const size_t length = header_.recordLength;
  std::vector<char> chunk;
  uint64_t offset = header_.headerLength;
  uint32_t kept = 0;
  int rc = scanRecords([&](int32_t) {
    if (exprRecord_[0] == '*') return kEngineOk;
    chunk.insert(chunk.end(), exprRecord_, exprRecord_ + length);
    ++kept;
    // Written in pieces of 64 KiB or slightly more: with 100-byte records the test first holds at
    // 656 records, 65600 bytes. offset moves on only after a write, so it is also where the
    // remainder goes after the scan.
    if (chunk.size() >= 65536) {
      if (out->write(offset, chunk.data(), chunk.size()) != 0) return kErrWrite;
      offset += chunk.size();
      chunk.clear();
    }
    return kEngineOk;
  });
  if (rc < 0) return fail("Copying the records");
  // The end-of-file byte follows the last record, so this final write has at least one byte even
  // when no record was kept.
  chunk.push_back(0x1A);
  if (out->write(offset, chunk.data(), chunk.size()) != 0) return fail("Copying the records");
  packed.recordCount = kept;
  todayHeaderDate(packed.date);
  encodeDbfPrefix(packed, reinterpret_cast<uint8_t*>(head.data()));
  // The header is written last and synced before replace(), so the file that takes the table's
  // name is already complete. header_ and file_ still describe the old table up to then, which
  // lets a failure just drop the new file.
  if (out->write(0, head.data(), head.size()) != 0 || out->sync() != 0) {
    return fail("Writing the packed table");
  }
  // The journal's record number means another record in the packed table.
  if (int err = journal_->discard()) {
    out.reset();
    storage.remove(temp);
    return report(kErrWrite, "Removing the record journal",
                  journal_->path() + ": " + std::strerror(err));
  }
  if (int err = storage.replace(temp, path_)) {
    out.reset();
    storage.remove(temp);
    return report(kErrWrite, "Replacing the table by the packed one", std::strerror(err));
  }
  // From here the object works on the new file. dirtyMarked_ is true because the header just
  // written already carries the mark.
  file_ = std::make_unique<CachedFile>(std::move(out));
  header_ = packed;
  modified_ = true;
  dirtyMarked_ = true;
  // Duplicates a unique tag leaves out do not make the pack fail.
  int result = reindex();
  if (result > 0) result = kEngineOk;
  if (result == kEngineOk) result = flush();
  // top() runs even after a failed reindex, since the old position means nothing in the new
  // numbering. The earlier error still wins, and kEof from an empty table counts as success.
  int t = top();
  return result != kEngineOk ? result : (t < 0 ? t : kEngineOk);
}

// checkAll() keeps a tag's keys in memory several times over, so running out of memory becomes a
// return code here.
int Table::check(std::string* problem) {
  try {
    return checkAll(problem);
  } catch (const std::bad_alloc&) {
    *problem = "out of memory";
    return kErrMemory;
  }
}

int Table::checkAll(std::string* problem) {
  problem->clear();
  if (int rc = settle()) return rc;
  uint64_t size = 0;
  file_->size(&size);
  // The product is taken in 64 bits: 100,000,000 records of 50 bytes make 5,000,000,000, which 32
  // bits cannot hold. A longer file passes, as the end byte follows the records.
  if (size < header_.headerLength + static_cast<uint64_t>(recordCount()) * header_.recordLength) {
    *problem = "table file shorter than its record count";
    return kErrData;
  }
  for (const auto& index : indexes_) {
    for (const auto& t : index->tags()) {
      Tag& tag = *t;
      NtxCheck tree;
      int rc = ntxCheck(tag.file(), true, &tree);
      if (rc < 0 || !tree.problem.empty()) {
        *problem = tag.name() + ": " + (rc < 0 ? tag.file().lastReason() : tree.problem);
        return kErrIndex;
      }
      // What the records say the tag must hold.
      std::vector<NtxEntry> expected;
      rc = scanRecords([&](int32_t r) {
        NtxEntry e;
        bool included = true;
        int k = tag.keyOf(&e.key, &included);
        if (k == kEngineOk && included) {
          e.recno = static_cast<uint32_t>(r);
          expected.push_back(std::move(e));
        }
        return k < 0 ? k : kEngineOk;
      });
      if (rc < 0) {
        *problem = tag.name() + ": key expression fails on a record";
        return kErrIndex;
      }
      std::map<uint32_t, std::string> held;
      std::map<std::string, int> keyCount;
      NtxCursor c(tag.file());
      for (rc = c.first(); rc == kEngineOk; rc = c.next()) {
        if (c.recno() < 1 || c.recno() > static_cast<uint32_t>(recordCount())) {
          *problem = tag.name() + ": key for record " + std::to_string(c.recno()) +
                     " which the table does not have";
          return kErrIndex;
        }
        // emplace() refuses a record number already present, which is how a second key for one
        // record shows.
        if (!held.emplace(c.recno(), std::string(c.key())).second) {
          *problem = tag.name() + ": record " + std::to_string(c.recno()) + " has two keys";
          return kErrIndex;
        }
        ++keyCount[std::string(c.key())];
      }
      if (rc < 0) {
        *problem = tag.name() + ": " + tag.file().lastReason();
        return kErrIndex;
      }
      for (const NtxEntry& e : expected) {
        auto it = held.find(e.recno);
        if (it == held.end()) {
          // A unique tag leaves out a record whose key another one held
          // when it was written (that one may since have moved on).
          if (tag.unique()) continue;
          *problem = tag.name() + ": record " + std::to_string(e.recno) + " has no key";
          return kErrIndex;
        }
        if (it->second != e.key) {
          *problem = tag.name() + ": record " + std::to_string(e.recno) + " has a stale key";
          return kErrIndex;
        }
        // Matched records are taken out, so what is left in held after the loop are keys for
        // records the filter excludes.
        held.erase(it);
      }
      if (!held.empty()) {
        *problem = tag.name() + ": key for record " + std::to_string(held.begin()->first) +
                   " which the filter leaves out";
        return kErrIndex;
      }
      if (tag.unique()) {
        for (const auto& [key, n] : keyCount) {
          if (n > 1) {
            *problem = tag.name() + ": a unique key stands twice";
            return kErrIndex;
          }
        }
      }
    }
  }
  return kEngineOk;
}

}  // namespace quillon
