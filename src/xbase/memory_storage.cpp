/*
 * Keeps files as byte strings in shared nodes and makes their operations fail on request. The
 * storage maps names to nodes, and open() hands out a MemoryFile that shares the node, so removing
 * or replacing a name leaves open handles with their bytes. The fault settings and counters belong
 * to the storage and are shared by its handles, which reach them through a plain pointer: the
 * storage must outlive any reading, writing or syncing through them.
 */
#include "xbase/memory_storage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xbase/name_compare.h"

namespace quillon {


class MemoryFile : public StorageFile {
 public:
  MemoryFile(MemoryStorage* storage, std::shared_ptr<MemoryStorage::Node> node,
             std::string name, bool writable)
      : storage_(storage), node_(std::move(node)), name_(std::move(name)),
        writable_(writable) {}
  ~MemoryFile() override {
    // A handle that was refused the lock must not release the one another handle holds.
    if (node_->lockHolder == this) node_->lockHolder = nullptr;
  }

  int read(uint64_t offset, void* buffer, size_t count, size_t* got) override {
    const std::string& b = node_->bytes;
    size_t n = 0;
    // At or past the end nothing is copied and the call still succeeds with 0 bytes.
    if (offset < b.size()) n = std::min<uint64_t>(count, b.size() - offset);
    if (storage_->shortReads_ && n > 0) --n;
    if (n > 0) std::memcpy(buffer, b.data() + offset, n);
    *got = n;
    return 0;
  }

  int write(uint64_t offset, const void* data, size_t count) override {
    if (!writable_) return EBADF;
    if (storage_->writesLeft_ == 0) return EIO;
    // Counts down to 0, where writes begin to fail; a negative value means no limit and is left
    // alone.
    if (storage_->writesLeft_ > 0) --storage_->writesLeft_;
    int result = 0;
    // Counts down through the writes before the torn one: from 2, the third write finds 0 and is
    // cut. The counter then rests at -1, so the fault strikes once.
    if (storage_->tearIn_ >= 0 && storage_->tearIn_-- == 0) {
      count = std::min(count, storage_->tearPrefix_);
      result = EIO;
    }
    std::string& b = node_->bytes;
    uint64_t end = offset + count;
    // Overwriting bytes the file already has costs no budget; growth does, including a gap before
    // the offset.
    uint64_t growth = end > b.size() ? end - b.size() : 0;
    size_t allowed = count;
    if (growth > storage_->writeBudget_) {
      uint64_t room = storage_->writeBudget_;
      uint64_t reach = b.size() + room;
      // The part that fits is still stored. With 100 bytes held and a budget of 10, writing 20
      // bytes at 95 reaches 110, so 15 are stored and the call gives ENOSPC. An offset beyond the
      // reach stores nothing.
      allowed = reach > offset ? static_cast<size_t>(reach - offset) : 0;
      result = ENOSPC;
    }
    if (allowed > 0) {
      if (offset + allowed > b.size()) {
        uint64_t grown = offset + allowed - b.size();
        if (storage_->writeBudget_ != UINT64_MAX) storage_->writeBudget_ -= grown;
        // A gap between the old end and the offset is filled with zeros.
        b.resize(offset + allowed, '\0');
      }
      std::memcpy(b.data() + offset, data, allowed);
    }
    return result;
  }

  int size(uint64_t* bytes) override {
    *bytes = node_->bytes.size();
    return 0;
  }
  int truncate(uint64_t bytes) override {
    if (!writable_) return EBADF;
    // Fails once the writes have run out, but neither uses up a write nor draws on the budget.
    if (storage_->writesLeft_ == 0) return EIO;
    node_->bytes.resize(bytes, '\0');
    return 0;
  }
  int sync() override {
    // Failed syncs are counted too.
    ++storage_->syncs_;
    return storage_->failSyncs_ ? EIO : 0;
  }
  int lockExclusive() override {
    // Never waits; the holder may lock again without harm.
    if (node_->lockHolder != nullptr && node_->lockHolder != this) return EWOULDBLOCK;
    node_->lockHolder = this;
    return 0;
  }
  const std::string& path() const override { return name_; }

 private:
  MemoryStorage* storage_;
  std::shared_ptr<MemoryStorage::Node> node_;
  std::string name_;
  bool writable_;
};

MemoryStorage::MemoryStorage() = default;
MemoryStorage::~MemoryStorage() = default;

std::map<std::string, std::shared_ptr<MemoryStorage::Node>>::iterator
MemoryStorage::find(std::string_view path) {
  // The exact spelling wins, since nodes() lets a caller put in two names that differ only in
  // case.
  auto exact = nodes_.find(std::string(path));
  if (exact != nodes_.end()) return exact;
  for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
    if (namesEqual(it->first, path)) return it;
  }
  return nodes_.end();
}

int MemoryStorage::open(std::string_view path, StorageMode mode,
                        std::unique_ptr<StorageFile>* out) {
  auto it = find(path);
  std::shared_ptr<Node> node;
  std::string name(path);
  switch (mode) {
    case StorageMode::kRead:
    case StorageMode::kReadWrite:
      if (it == nodes_.end()) return ENOENT;
      if (mode == StorageMode::kReadWrite && it->second->readOnly) return EACCES;
      node = it->second;
      // The handle reports the name as stored, not as the caller spelled it.
      name = it->first;
      break;
    case StorageMode::kCreateNew:
      if (it != nodes_.end()) return EEXIST;
      [[fallthrough]];
    case StorageMode::kCreateTruncate:
      if (writesLeft_ == 0) return EIO;
      if (it != nodes_.end() && it->second->readOnly) return EACCES;
      if (it != nodes_.end()) {
        node = it->second;
        name = it->first;
        // Emptied in place rather than given a new node, so handles already open see the
        // truncation and a lock stays held.
        node->bytes.clear();
      } else {
        node = std::make_shared<Node>();
        nodes_[name] = node;
      }
      break;
  }
  *out = std::make_unique<MemoryFile>(this, node, name, mode != StorageMode::kRead);
  return 0;
}

std::string MemoryStorage::resolve(std::string_view path) {
  auto it = find(path);
  return it == nodes_.end() ? std::string(path) : it->first;
}

bool MemoryStorage::exists(std::string_view path) { return find(path) != nodes_.end(); }

int MemoryStorage::remove(std::string_view path) {
  auto it = find(path);
  if (it == nodes_.end()) return ENOENT;
  nodes_.erase(it);
  return 0;
}

int MemoryStorage::replace(std::string_view from, std::string_view to) {
  auto source = find(from);
  if (source == nodes_.end()) return ENOENT;
  std::shared_ptr<Node> node = source->second;
  // Taken out before the target is looked up, so a rename that changes only the case gets the new
  // spelling. Any other existing target keeps its stored spelling, and its open handles keep the
  // old node.
  nodes_.erase(source);
  auto target = find(to);
  std::string name = target == nodes_.end() ? std::string(to) : target->first;
  nodes_[name] = node;
  return 0;
}

int MemoryStorage::createBeside(std::string_view target, std::unique_ptr<StorageFile>* out,
                                std::string* name) {
  if (refuseNewFiles_ != 0) return refuseNewFiles_;
  // Tries T.DBF.1.tmp, then T.DBF.2.tmp and so on, until a name is free.
  for (int n = 1;; ++n) {
    *name = std::string(target) + "." + std::to_string(n) + ".tmp";
    if (find(*name) == nodes_.end()) break;
  }
  return open(*name, StorageMode::kCreateNew, out);
}

std::string MemoryStorage::read(const std::string& name) const {
  for (const auto& [n, node] : nodes_) {
    if (namesEqual(n, name)) return node->bytes;
  }
  return "";
}

// Sets the content directly, past the faults, the budget and the read-only flag. An existing node
// is kept, so open handles see the new bytes.
void MemoryStorage::write(const std::string& name, std::string bytes) {
  auto it = find(name);
  if (it != nodes_.end()) {
    it->second->bytes = std::move(bytes);
  } else {
    auto node = std::make_shared<Node>();
    node->bytes = std::move(bytes);
    nodes_[name] = node;
  }
}

}  // namespace quillon
