/*
 * Feeds keys and their line numbers to the sorter, then walks them in sorted order and compares
 * each key with the one before it.
 */
#include "dbftool/duplicate_keys.h"

#include "xbase/engine_result.h"

namespace quillon {

DuplicateKeys::DuplicateKeys(size_t keyLength, const std::string& besidePath, size_t budget)
    : sorter_(diskStorage(), besidePath, static_cast<int>(keyLength), budget) {}

int DuplicateKeys::add(std::string_view key, uint64_t line) {
  return sorter_.add(key, static_cast<uint32_t>(line));
}

int DuplicateKeys::finish(const std::function<void(uint64_t line)>& repeat) {
  if (int rc = sorter_.finish()) return rc;
  std::string previous;
  bool havePrevious = false;
  std::string_view key;
  uint32_t line = 0;
  int rc = kEngineOk;
  while ((rc = sorter_.next(&key, &line)) == kEngineOk) {
    if (havePrevious && key == previous) {
      repeat(line);
    } else {
      previous.assign(key);
      havePrevious = true;
    }
  }
  return rc == kEof ? kEngineOk : rc;
}

}  // namespace quillon
