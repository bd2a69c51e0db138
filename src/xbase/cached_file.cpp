/*
 * Serves reads from blocks held in slots and keeps those blocks in step with writes and
 * truncations. A read the inline fast path can't answer is cut at block borders in readSlow(); a
 * block that is absent or too short goes through fill(), which claims slots and reads the file
 * into their buffers. Changes go to the file first, and its result decides whether held blocks are
 * updated or dropped. The slot arrays run in parallel, and spread() rebuilds them, so a slot
 * number from before a possible spread must be looked up again.
 */
#include "xbase/cached_file.h"

#include <algorithm>
#include <cstring>

namespace quillon {

CachedFile::CachedFile(std::unique_ptr<StorageFile> file, size_t budget, size_t blockBytes)
    : file_(std::move(file)), blockBytes_(blockBytes) {
  // With the defaults, 32 MiB in blocks of 4096 is 8192 blocks: 8 ways, at most 1024 sets, and 8
  // sets at the start. A budget below one block still gives one way and one set.
  size_t capacity = std::max<size_t>(1, budget / blockBytes);
  ways_ = std::min(kWays, capacity);
  const size_t maxSets = capacity / ways_;
  growth_ = CacheGrowth(std::clamp<size_t>(kFirstBlocks / ways_, 1, maxSets), maxSets, ways_);
}

void CachedFile::noteMiss(uint64_t number) {
  highest_ = std::max(highest_, number);
  // Once the room doubles, the blocks held spread over the sets it allows.
  if (growth_.noteMiss(number) && !number_.empty() && highest_ >= sets_ * ways_) spread(highest_);
}

ptrdiff_t CachedFile::lookup(uint64_t number) const {
  // Before the first fill there are no slots to index.
  if (number_.empty()) return -1;
  const size_t base = static_cast<size_t>(number % sets_) * ways_;
  for (size_t slot = base; slot < base + ways_; ++slot) {
    if (number_[slot] == number) return static_cast<ptrdiff_t>(slot);
  }
  return -1;
}

ptrdiff_t CachedFile::find(uint64_t number) {
  // The remembered slot is only a hint: its block may have been dropped or replaced since, so the
  // number is compared again.
  if (lastSlot_ < number_.size() && number_[lastSlot_] == number) {
    return static_cast<ptrdiff_t>(lastSlot_);
  }
  ptrdiff_t slot = lookup(number);
  if (slot >= 0) lastSlot_ = static_cast<size_t>(slot);
  return slot;
}

void CachedFile::prefetch(uint64_t offset, size_t count) const {
  constexpr size_t kLine = 64;
  const uint64_t end = offset + count;
  while (offset < end) {
    const uint64_t number = offset / blockBytes_;
    const uint64_t blockEnd = std::min(end, (number + 1) * blockBytes_);
    ptrdiff_t slot = lookup(number);
    if (slot >= 0) {
      const char* bytes = bytes_[static_cast<size_t>(slot)].get();
      const size_t from = static_cast<size_t>(offset - number * blockBytes_);
      const size_t to = static_cast<size_t>(blockEnd - number * blockBytes_);
      for (size_t at = from; at < to; at += kLine) __builtin_prefetch(bytes + at);
      // Steps of 64 from an unaligned start can miss the last line. In a buffer that starts on a
      // line, bytes 60 to 129 are touched at 60 and 124, but byte 129 lies one line further.
      __builtin_prefetch(bytes + to - 1);
    }
    offset = blockEnd;
  }
}

void CachedFile::spread(uint64_t number) {
  // At least doubling keeps rebuilds rare. With 1 set of 8 ways, block 20 asks for max(2, 20 / 8 +
  // 1) = 3 sets, room for blocks 0 to 23.
  const uint64_t wanted = std::max<uint64_t>(2 * sets_, number / ways_ + 1);
  const size_t sets = static_cast<size_t>(std::min<uint64_t>(growth_.limit(), wanted));
  if (sets <= sets_) return;
  std::vector<uint64_t> numbers(sets * ways_, kNoBlock);
  std::vector<size_t> valid(sets * ways_, 0);
  std::vector<std::unique_ptr<char[]>> bytes(sets * ways_);
  // Counted afresh, because buffers of empty slots and of blocks let go are freed with the old
  // arrays.
  allocated_ = 0;
  for (size_t old = 0; old < number_.size(); ++old) {
    if (number_[old] == kNoBlock) continue;
    const size_t base = static_cast<size_t>(number_[old] % sets) * ways_;
    size_t slot = base;
    while (slot < base + ways_ && numbers[slot] != kNoBlock) ++slot;
    if (slot == base + ways_) continue;  // its new set is full: let go
    numbers[slot] = number_[old];
    valid[slot] = valid_[old];
    bytes[slot] = std::move(bytes_[old]);
    ++allocated_;
  }
  number_ = std::move(numbers);
  valid_ = std::move(valid);
  bytes_ = std::move(bytes);
  sets_ = sets;
  lastSlot_ = 0;
}

void CachedFile::makeRoomFor(uint64_t number) {
  if (number_.empty()) {
    number_.assign(ways_, kNoBlock);
    valid_.assign(ways_, 0);
    bytes_.resize(ways_);
  }
  if (number >= sets_ * ways_ && sets_ < growth_.limit()) spread(number);
}

// The block must not be held already, or it would end up in two slots.
size_t CachedFile::claim(uint64_t number) {
  makeRoomFor(number);
  const size_t base = static_cast<size_t>(number % sets_) * ways_;
  size_t slot = base;
  while (slot < base + ways_ && number_[slot] != kNoBlock) ++slot;
  if (slot == base + ways_) {
    // xorshift64: cheap, and the same choices on every run.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    slot = base + static_cast<size_t>(random_ % ways_);
    // Not a block the same read brought in.
    for (size_t tries = 1;
         tries < ways_ && number_[slot] >= filling_ && number_[slot] <= fillingEnd_; ++tries) {
      slot = base + (slot - base + 1) % ways_;
    }
  }
  // A dropped or replaced block leaves its buffer behind for reuse.
  if (!bytes_[slot]) {
    bytes_[slot] = std::make_unique_for_overwrite<char[]>(blockBytes_);
    ++allocated_;
  }
  number_[slot] = number;
  valid_[slot] = 0;
  return slot;
}

int CachedFile::fill(uint64_t number, size_t* slot) {
  // Comes before any slot is looked up, since it may spread the sets and move every block.
  noteMiss(number);
  const uint64_t start = number * blockBytes_;
  size_t blocks = 1;
  // kNoBlock + 1 wraps to 0, so without the first test an initial read of block 0 would pass for a
  // sequential one.
  if (lastFilled_ != kNoBlock && number == lastFilled_ + 1) {
    blocks = std::min(kReadAheadBlocks, growth_.limit() * ways_);
  }
  size_t got = 0;
  if (blocks == 1) {
    ptrdiff_t found = find(number);
    size_t s = found >= 0 ? static_cast<size_t>(found) : claim(number);
    // A failed read may have overwritten part of the buffer, so the slot can't keep its block.
    if (int e = file_->read(start, bytes_[s].get(), blockBytes_, &got)) {
      drop(s);
      return e;
    }
    valid_[s] = got;
    lastSlot_ = s;
    lastFilled_ = number;
    *slot = s;
    return 0;
  }
  // Slots for all of them first: the sets spread enough that none moves,
  // no set taking more of them than it has ways, and the blocks of this
  // read making no room for each other; then one read straight into their
  // buffers.
  makeRoomFor(number + blocks - 1);
  blocks = std::min(blocks, sets_ * ways_);
  filling_ = number;
  fillingEnd_ = number + blocks - 1;
  size_t slots[kReadAheadBlocks];
  char* into[kReadAheadBlocks];
  size_t n = 0;
  for (; n < blocks; ++n) {
    // A block already held is read again into its own buffer, which keeps the file read one
    // unbroken run.
    ptrdiff_t found = find(number + n);
    const size_t s = found >= 0 ? static_cast<size_t>(found) : claim(number + n);
    size_t taken = n;
    for (size_t i = 0; i < n; ++i) {
      if (slots[i] == s) taken = i;
    }
    // Two blocks can't share a buffer within one read, so the run ends before this one.
    if (taken < n) {
      number_[s] = number + taken;  // the slot stays the earlier block's
      break;
    }
    slots[n] = s;
    into[n] = bytes_[s].get();
  }
  filling_ = kNoBlock;
  const int e = file_->readPieces(start, into, n, blockBytes_, &got);
  for (size_t i = 0; i < n; ++i) {
    // With blocks of 4096 and 10000 bytes read, the blocks get 4096, 4096 and 1808, and later ones
    // 0. The first block is kept even when empty, because the caller needs a slot to see the end
    // of the file.
    const size_t have =
        e == 0 && got > i * blockBytes_ ? std::min(blockBytes_, got - i * blockBytes_) : 0;
    if (have == 0 && i > 0) {
      drop(slots[i]);  // past the end of the file, or not read
    } else {
      valid_[slots[i]] = have;
      // Read-ahead blocks cause no miss of their own; marked here, a later miss on them counts as
      // a return.
      if (i > 0) growth_.markHeld(number + i);
    }
  }
  if (e != 0) {
    drop(slots[0]);
    return e;
  }
  uint64_t last = number;
  while (last + 1 < number + n && got > (last + 1 - number) * blockBytes_) ++last;
  // The last block that got bytes, so that a miss on the one after it reads ahead again.
  lastFilled_ = last;
  lastSlot_ = slots[0];
  *slot = slots[0];
  return 0;
}

int CachedFile::readSlow(uint64_t offset, void* buffer, size_t count, size_t* got) {
  *got = 0;
  if (count > blockBytes_ * kReadAheadBlocks) return file_->read(offset, buffer, count, got);
  char* out = static_cast<char*>(buffer);
  while (count > 0) {
    const uint64_t number = offset / blockBytes_;
    const size_t at = static_cast<size_t>(offset % blockBytes_);
    const size_t want = std::min(count, blockBytes_ - at);
    ptrdiff_t found = find(number);
    size_t slot = static_cast<size_t>(found);
    // A miss makes slot meaningless, so found is tested first. A held block may be too short
    // because a write to a later block has since lengthened the file.
    if (found < 0 || valid_[slot] < at + want) {
      if (int e = fill(number, &slot)) return e;
    }
    const size_t take = valid_[slot] > at ? std::min(want, valid_[slot] - at) : 0;
    std::memcpy(out, bytes_[slot].get() + at, take);
    out += take;
    *got += take;
    offset += take;
    count -= take;
    if (take < want) break;  // the end of the file
  }
  return 0;
}

int CachedFile::write(uint64_t offset, const void* data, size_t count) {
  const int e = file_->write(offset, data, count);
  if (count == 0 || allocated_ == 0) return e;
  const char* in = static_cast<const char*>(data);
  const uint64_t end = offset + count;
  // For 100 bytes at offset 4090 and blocks of 4096, block 0 takes bytes 4090 to 4095 and block 1
  // its first 94, copied from data + 6. Blocks not held are skipped, not brought in.
  for (uint64_t number = offset / blockBytes_; number * blockBytes_ < end; ++number) {
    ptrdiff_t found = find(number);
    if (found < 0) continue;
    const size_t slot = static_cast<size_t>(found);
    const uint64_t start = number * blockBytes_;
    const size_t from = offset > start ? static_cast<size_t>(offset - start) : 0;
    const size_t to = static_cast<size_t>(std::min<uint64_t>(end - start, blockBytes_));
    // A failed write may have left any prefix; a write past the cached end
    // leaves bytes between that this block never saw.
    if (e != 0 || from > valid_[slot]) {
      drop(slot);
      continue;
    }
    std::memcpy(bytes_[slot].get() + from, in + (start + from - offset), to - from);
    // A write inside the block must not shorten what is known of it.
    valid_[slot] = std::max(valid_[slot], to);
  }
  return e;
}

int CachedFile::truncate(uint64_t bytes) {
  const int e = file_->truncate(bytes);
  for (size_t slot = 0; slot < number_.size(); ++slot) {
    if (number_[slot] == kNoBlock) continue;
    const uint64_t start = number_[slot] * blockBytes_;
    if (e != 0 || start >= bytes) {
      drop(slot);
    } else {
      // Cut to 5000 bytes, a full block 1 keeps 904. When the file grows instead, the count stays
      // and a read beyond it goes back to the file.
      valid_[slot] = static_cast<size_t>(std::min<uint64_t>(valid_[slot], bytes - start));
    }
  }
  return e;
}

}  // namespace quillon
