#pragma once
// The room of a cache that starts small and grows only when its working
// set proves larger than it: a bit per block ever held, and once the misses
// on blocks held before number a quarter of the blocks the room takes, the
// room doubles, up to its most. A walk that meets each block once leaves
// the cache small; walks that come back to blocks soon make it hold them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillon {

class CacheGrowth {
 public:
  CacheGrowth() = default;
  // Room counted in units of `blocksPerUnit` blocks (the sets of a
  // set-associative cache); `first` units at the start.
  CacheGrowth(size_t first, size_t most, size_t blocksPerUnit = 1)
      : limit_(std::min(first, most)), most_(most), blocksPerUnit_(blocksPerUnit) {}

  // Units allowed now.
  size_t limit() const { return limit_; }

  // Marks block `number` as once held; whether it was before.
  bool markHeld(uint64_t number) {
    const size_t word = static_cast<size_t>(number / 64);
    const uint64_t bit = uint64_t{1} << (number % 64);
    if (word >= seen_.size()) seen_.resize(word + 1, 0);
    const bool seen = (seen_[word] & bit) != 0;
    seen_[word] |= bit;
    return seen;
  }

  // A miss on block `number`; true when the room doubled.
  bool noteMiss(uint64_t number) {
    if (!markHeld(number) || limit_ >= most_) return false;
    if (++returns_ * 4 < limit_ * blocksPerUnit_) return false;
    returns_ = 0;
    limit_ = std::min(most_, 2 * limit_);
    return true;
  }

 private:
  std::vector<uint64_t> seen_;
  size_t returns_ = 0;  // misses on blocks held before, since the room grew
  size_t limit_ = 1;
  size_t most_ = 1;
  size_t blocksPerUnit_ = 1;
};

}  // namespace quillon
