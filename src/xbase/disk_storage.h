#pragma once
// Storage over the platform file services: DOS-style program paths,
// case-insensitive lookup, flock() for the exclusive lock, and the platform
// fault hook (platform/file.h) for tests that need real files.

#include "xbase/storage.h"

namespace quillon {

class DiskStorage : public Storage {
 public:
  int open(std::string_view path, StorageMode mode,
           std::unique_ptr<StorageFile>* out) override;
  std::string resolve(std::string_view path) override;
  bool exists(std::string_view path) override;
  int remove(std::string_view path) override;
  int replace(std::string_view from, std::string_view to) override;
  int createBeside(std::string_view target, std::unique_ptr<StorageFile>* out,
                   std::string* name) override;
};

}  // namespace quillon
