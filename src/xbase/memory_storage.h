#pragma once
// Storage held in memory, for tests and the fuzz target: files are byte
// strings under their names (looked up without regard to ASCII case, as DOS
// names are), and the faults a disk can show are switched on at will.
//
//   storage.files()["T.DBF"] = bytes;   // put or inspect a file
//   storage.setWriteBudget(100);        // the disk fills after 100 bytes
//   storage.tearWriteAfter(2, 10);      // the third write stops after 10 bytes
//   storage.failSyncs(true);            // every sync fails with EIO
//   storage.refuseNewFiles(EACCES);     // no file may be added beside others
//   storage.setShortReads(true);        // reads stop one byte short
//
// Locks behave as flock(): one holder per file among the open handles.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "xbase/storage.h"

namespace quillon {

class MemoryStorage : public Storage {
 public:
  struct Node {
    std::string bytes;
    const void* lockHolder = nullptr;
    bool readOnly = false;  // opening it for writing fails with EACCES
  };

  MemoryStorage();
  ~MemoryStorage() override;

  int open(std::string_view path, StorageMode mode,
           std::unique_ptr<StorageFile>* out) override;
  std::string resolve(std::string_view path) override;
  bool exists(std::string_view path) override;
  int remove(std::string_view path) override;
  int replace(std::string_view from, std::string_view to) override;
  // Names the new file after the target, with a number that makes it new.
  int createBeside(std::string_view target, std::unique_ptr<StorageFile>* out,
                   std::string* name) override;

  // The files by name; a file removed while open lives on in its handles.
  std::map<std::string, std::shared_ptr<Node>>& nodes() { return nodes_; }
  // The content of a file ("" when there is none) and a way to set it.
  std::string read(const std::string& name) const;
  void write(const std::string& name, std::string bytes);

  // Bytes that writes may still add to the storage before they fail with
  // ENOSPC (the bytes up to the budget are written). UINT64_MAX: no limit.
  void setWriteBudget(uint64_t bytes) { writeBudget_ = bytes; }
  // Every write fails with EIO from the given count of further writes on.
  void failWritesAfter(int writes) { writesLeft_ = writes; }
  // The write after the given count of further writes stores only its
  // first `prefix` bytes and fails with EIO; the writes after it succeed.
  void tearWriteAfter(int writes, size_t prefix) {
    tearIn_ = writes;
    tearPrefix_ = prefix;
  }
  void failSyncs(bool fail) { failSyncs_ = fail; }
  // createBeside() fails with `error` (0: it works again), as in a folder
  // whose files may be written but where no file may be added.
  void refuseNewFiles(int error) { refuseNewFiles_ = error; }
  void setShortReads(bool shortReads) { shortReads_ = shortReads; }
  int syncCount() const { return syncs_; }

 private:
  friend class MemoryFile;
  std::map<std::string, std::shared_ptr<Node>>::iterator find(std::string_view path);

  std::map<std::string, std::shared_ptr<Node>> nodes_;
  uint64_t writeBudget_ = UINT64_MAX;
  int writesLeft_ = -1;
  int tearIn_ = -1;
  size_t tearPrefix_ = 0;
  bool failSyncs_ = false;
  int refuseNewFiles_ = 0;
  bool shortReads_ = false;
  int syncs_ = 0;
};

}  // namespace quillon
