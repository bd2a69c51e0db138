#pragma once
// Finds the keys given more than once among many, in bounded memory: keys
// of one length, each with the input line it came from, are kept in a
// buffer of about `budget` bytes; a full buffer is sorted and appended to
// a run file, and the runs are merged at the end. Every line whose key an
// earlier line already gave is handed on.
//
// Usage:
//   DuplicateKeys d(8, dir + "/keys");   // the run file, made when needed
//   d.add(key, line) ...                 // lines in increasing order
//   d.finish([](uint64_t line) { ... });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace quillon {

class DuplicateKeys {
 public:
  static constexpr size_t kBudget = 8u << 20;

  // `runFile` is a host path where no file stands yet.
  DuplicateKeys(size_t keyLength, std::string runFile, size_t budget = kBudget);

  // REQUIRES: key.size() == keyLength; lines given in increasing order.
  // 0, or the errno of a failed write of a run.
  int add(std::string_view key, uint64_t line);
  // Hands on, in key order, every line that repeats an earlier line's key.
  // 0, or the errno of a failed run file.
  int finish(const std::function<void(uint64_t line)>& repeat);

 private:
  size_t entryBytes() const { return keyLength_ + 8; }
  // The buffer's entries in key order (equal keys in line order).
  std::vector<uint32_t> sortedEntries() const;
  int spill();
  int merge(const std::function<void(uint64_t)>& repeat);

  size_t keyLength_;
  std::string runFile_;
  size_t capacity_;  // entries the buffer holds
  std::vector<char> buffer_;
  size_t entries_ = 0;
  File runs_;                     // every run, one after the other
  std::vector<uint64_t> runEnds_;  // entries at the end of each run
};

}  // namespace quillon
