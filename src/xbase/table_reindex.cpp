// Rebuilding tags from the records: every key gathered in one scan of the
// table, sorted in bounded memory (key_sorter.h) and written as a new tree
// (NtxBuilder) into a new file beside the index, which takes the index's
// place only when it is complete.
#include <cerrno>
#include <cstring>
#include <new>

#include "xbase/code4.h"
#include "xbase/key_sorter.h"
#include "xbase/ntx_tree.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// Bytes of records read at a time by a scan of the whole table.
constexpr size_t kScanBytes = 131072;

}  // namespace

int Table::scanRecords(const std::function<int(int32_t)>& visit) {
  const size_t length = header_.recordLength;
  const int32_t perRead = static_cast<int32_t>(std::max<size_t>(1, kScanBytes / length));
  std::vector<char> chunk(static_cast<size_t>(perRead) * length);
  exprStored_ = true;
  int rc = kEngineOk;
  for (int32_t first = 1; first <= recordCount() && rc >= 0; first += perRead) {
    const int32_t n = std::min(perRead, recordCount() - first + 1);
    const uint64_t offset = header_.headerLength + static_cast<uint64_t>(first - 1) * length;
    const size_t bytes = static_cast<size_t>(n) * length;
    size_t got = 0;
    // A read this long goes past the record cache, which a scan would only
    // fill with records that are not read again.
    if (file_->read(offset, chunk.data(), bytes, &got) != 0 || got < bytes) {
      rc = report(kErrRead, "Reading a record", std::to_string(first + static_cast<int32_t>(got / length)));
      break;
    }
    for (int32_t i = 0; i < n && rc >= 0; ++i) {
      exprRecord_ = chunk.data() + static_cast<size_t>(i) * length;
      rc = visit(first + i);
    }
  }
  exprStored_ = false;
  exprRecord_ = record_.data();
  return rc;
}

int Table::buildInto(Tag& tag, NtxFile& target) {
  KeySorter sorter(env_->storage(), tag.path(), tag.keyLength());
  if (int rc = sorter.expect(static_cast<uint64_t>(recordCount()))) {
    return report(rc, "Out of memory building an index", tag.name());
  }
  std::string key;
  int failed = kEngineOk;  // a sorter failure, told apart from a key's
  int rc = scanRecords([&](int32_t r) {
    bool included = true;
    int k = tag.keyOf(&key, &included);
    if (k < 0 || !included) return k < 0 ? k : kEngineOk;
    failed = sorter.add(key, static_cast<uint32_t>(r));
    return failed;
  });
  if (rc < 0 && failed == kEngineOk) return report(rc, "Evaluating an index key", tag.name());
  if (rc == kEngineOk) rc = sorter.finish();
  uint64_t count = sorter.count();
  std::string previous;
  std::string_view k;
  uint32_t recno = 0;
  if (rc == kEngineOk && tag.unique()) {
    // The first record with a key keeps it: count the keys that stay.
    count = 0;
    for (bool first = true; (rc = sorter.next(&k, &recno)) == kEngineOk; first = false) {
      if (first || k != previous) ++count;
      previous.assign(k);
    }
    if (rc == kEof) rc = sorter.rewind();
  }
  if (rc < 0) return report(rc, "Sorting the keys of an index", tag.path());
  const bool dropping = tag.unique() && count < sorter.count();
  NtxBuilder builder(target, count);
  for (bool first = true; (rc = sorter.next(&k, &recno)) == kEngineOk; first = false) {
    if (tag.unique() && !first && k == previous) continue;
    if (tag.unique()) previous.assign(k);
    if ((rc = builder.add(k, recno)) != kEngineOk) break;
  }
  if (rc == kEof) rc = builder.finish();
  if (rc < 0) return report(rc, target.lastReason(), tag.path());
  return dropping ? tag.uniqueMode() : kEngineOk;
}

int Table::rebuildTag(Tag& tag) {
  try {
    return buildTag(tag);
  } catch (const std::bad_alloc&) {
    indexesStale_ = true;
    return report(kErrMemory, "Out of memory building an index", tag.name());
  }
}

int Table::buildTag(Tag& tag) {
  if (int rc = markDirty()) return rc;
  Storage& storage = env_->storage();
  NtxHeader header = tag.file().header();
  ++header.version;
  std::unique_ptr<StorageFile> file;
  std::string temporary;
  int err = storage.createBeside(tag.path(), &file, &temporary);
  if (err == EACCES || err == EPERM || err == EROFS) {
    // No new file may be made beside it: the index is rebuilt in its own
    // file, which the table's open holds already.
    if (int rc = tag.file().reset()) return report(rc, tag.file().lastReason(), tag.path());
    tag.file().countChange();
    int result = buildInto(tag, tag.file());
    if (result < 0) indexesStale_ = true;
    return result;
  }
  if (err == 0 && env_->exclusive()) err = file->lockExclusive();
  if (err != 0) {
    file.reset();
    if (!temporary.empty()) storage.remove(temporary);
    indexesStale_ = true;
    return report(kErrCreate, "Creating the rebuilt index", tag.path() + ": " + std::strerror(err));
  }
  std::unique_ptr<NtxFile> ntx;
  int result = NtxFile::create(std::move(file), header, &ntx);
  if (result != kEngineOk) {
    report(result, "Writing the rebuilt index", temporary);
  } else {
    result = buildInto(tag, *ntx);
  }
  if (result >= 0) {
    int rc = ntx->flush();
    if (rc == kEngineOk) rc = ntx->sync();
    if (rc != kEngineOk) result = report(rc, ntx->lastReason(), temporary);
  }
  if (result >= 0 && (err = storage.replace(temporary, tag.path())) != 0) {
    result = report(kErrWrite, "Putting the rebuilt index in place",
                    tag.path() + ": " + std::strerror(err));
  }
  if (result < 0) {
    ntx.reset();
    storage.remove(temporary);
    indexesStale_ = true;
    return result;
  }
  tag.replaceFile(std::move(ntx));
  return result;
}

int Table::reindex() {
  if (int rc = settle()) return rc;
  if (readOnly_) return report(kErrPermission, "Table opened read-only");
  int result = kEngineOk;
  for (const auto& index : indexes_) {
    for (const auto& t : index->tags()) {
      int rc = rebuildTag(*t);
      if (rc < 0) return rc;
      if (result == kEngineOk) result = rc;
    }
  }
  indexesStale_ = false;
  return result;
}

}  // namespace quillon
