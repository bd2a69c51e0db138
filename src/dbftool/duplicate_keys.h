#pragma once
// Finds the keys given more than once among many, in bounded memory: each
// key, of one length, comes with the input line it was read on, and every
// line whose key an earlier line already gave is handed on. The keys are
// sorted by the engine's key sorter (xbase/key_sorter.h), with the line in
// place of the record number, so that equal keys come together in line
// order; past its budget it spills runs to scratch files beside
// `besidePath`.
//
// Usage:
//   DuplicateKeys d(8, dir + "/keys");
//   d.add(key, line) ...
//   d.finish([](uint64_t line) { ... });

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "xbase/key_sorter.h"

namespace quillon {

class DuplicateKeys {
 public:
  // Lines past this one cannot be told apart.
  static constexpr uint64_t kLastLine = UINT32_MAX;

  DuplicateKeys(size_t keyLength, const std::string& besidePath,
                size_t budget = KeySorter::kDefaultBudget);

  // REQUIRES: key.size() == keyLength; line <= kLastLine. Engine codes.
  int add(std::string_view key, uint64_t line);
  // Hands on, in key order, every line that repeats an earlier line's key.
  // Engine codes.
  int finish(const std::function<void(uint64_t line)>& repeat);

 private:
  KeySorter sorter_;
};

}  // namespace quillon
