#include "xbase/key_sorter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "xbase/engine_result.h"

namespace quillon {
namespace {

// Buckets smaller than this are sorted by insertion.
constexpr size_t kInsertionSortBelow = 24;
// Radix passes nested deeper than this hand their bucket to qsort, so that
// keys of many distinct bytes cannot take the stack far down.
constexpr int kMaxRadixDepth = 48;
// Bytes read from a run at a time, at the least.
constexpr size_t kMinRunBuffer = 16384;

struct Suffix {
  size_t offset;
  size_t length;
};

int compareSuffix(const void* a, const void* b, void* context) {
  const auto* s = static_cast<const Suffix*>(context);
  return std::memcmp(static_cast<const uint8_t*>(a) + s->offset,
                     static_cast<const uint8_t*>(b) + s->offset, s->length);
}

void swapEntries(uint8_t* a, uint8_t* b, size_t width, uint8_t* spare) {
  std::memcpy(spare, a, width);
  std::memcpy(a, b, width);
  std::memcpy(b, spare, width);
}

// Entries equal in their first `digit` bytes, by insertion.
void insertionSort(uint8_t* a, size_t n, size_t width, size_t digit, uint8_t* spare) {
  const size_t rest = width - digit;
  for (size_t i = 1; i < n; ++i) {
    uint8_t* e = a + i * width;
    if (std::memcmp(e - width + digit, e + digit, rest) <= 0) continue;
    std::memcpy(spare, e, width);
    size_t j = i;
    while (j > 0 && std::memcmp(a + (j - 1) * width + digit, spare + digit, rest) > 0) {
      std::memcpy(a + j * width, a + (j - 1) * width, width);
      --j;
    }
    std::memcpy(a + j * width, spare, width);
  }
}

// Most-significant-byte radix sort in place (American flag sort): entries
// that agree in their first `digit` bytes are distributed over the 256
// buckets of the next byte by swapping them into place, and each bucket is
// sorted by the bytes after it.
void radixSort(uint8_t* a, size_t n, size_t width, size_t digit, int depth, uint8_t* spare) {
  while (n >= kInsertionSortBelow && digit < width) {
    if (depth > kMaxRadixDepth) {
      Suffix s{digit, width - digit};
      qsort_r(a, n, width, compareSuffix, &s);
      return;
    }
    uint32_t count[256] = {};
    for (size_t i = 0; i < n; ++i) ++count[a[i * width + digit]];
    if (count[a[digit]] == n) {  // one bucket: nothing to move at this byte
      ++digit;
      continue;
    }
    uint32_t next[256];
    uint32_t end[256];
    uint32_t at = 0;
    for (int b = 0; b < 256; ++b) {
      next[b] = at;
      at += count[b];
      end[b] = at;
    }
    for (int b = 0; b < 256; ++b) {
      while (next[b] < end[b]) {
        uint8_t* e = a + static_cast<size_t>(next[b]) * width;
        uint8_t v = e[digit];
        while (v != b) {
          swapEntries(e, a + static_cast<size_t>(next[v]++) * width, width, spare);
          v = e[digit];
        }
        ++next[b];
      }
    }
    size_t from = 0;
    for (int b = 0; b < 256; ++b) {
      if (count[b] > 1) radixSort(a + from * width, count[b], width, digit + 1, depth + 1, spare);
      from += count[b];
    }
    return;
  }
  if (n > 1 && digit < width) insertionSort(a, n, width, digit, spare);
}

}  // namespace

void sortFixedWidth(uint8_t* entries, size_t count, size_t width) {
  if (count < 2) return;
  // Keys that come in record order already (a running number, a creation
  // date) are sorted: one look settles them.
  bool sorted = true;
  for (size_t i = 1; i < count && sorted; ++i) {
    sorted = std::memcmp(entries + (i - 1) * width, entries + i * width, width) <= 0;
  }
  if (sorted) return;
  std::vector<uint8_t> spare(width);
  radixSort(entries, count, width, 0, 0, spare.data());
}

// A sorted run in a scratch file, read back through a buffer.
struct KeySorter::Run {
  std::unique_ptr<StorageFile> file;
  std::string name;  // not empty while the file could not be removed yet
  uint64_t entries = 0;
  uint64_t read = 0;  // entries taken from the file into the buffer
  std::vector<uint8_t> buffer;
  size_t held = 0;  // entries in the buffer
  size_t at = 0;    // the head's place in the buffer
};

KeySorter::KeySorter(Storage& storage, std::string besidePath, int keyLength, size_t budget)
    : storage_(&storage),
      besidePath_(std::move(besidePath)),
      keyLength_(static_cast<size_t>(keyLength)),
      width_(keyLength_ + 4) {
  capacity_ = std::max<size_t>(1, budget / width_);
}

KeySorter::~KeySorter() {
  for (auto& run : runs_) {
    run->file.reset();
    if (!run->name.empty()) storage_->remove(run->name);
  }
}

int KeySorter::expect(uint64_t entries) {
  const size_t want = static_cast<size_t>(std::min<uint64_t>(capacity_, entries)) * width_;
  if (buffer_.size() >= want) return kEngineOk;
  try {
    buffer_.resize(want);
  } catch (const std::bad_alloc&) {
    return kErrMemory;
  }
  return kEngineOk;
}

int KeySorter::add(std::string_view key, uint32_t recno) {
  if (held_ == capacity_) {
    if (int rc = spill()) return rc;
  }
  if (buffer_.size() < (held_ + 1) * width_) {
    // Grown as entries come, so that a small table holds little.
    const size_t entries = std::min(capacity_, std::max<size_t>(1024, 2 * held_));
    try {
      buffer_.resize(entries * width_);
    } catch (const std::bad_alloc&) {
      return kErrMemory;
    }
  }
  uint8_t* e = buffer_.data() + held_ * width_;
  std::memcpy(e, key.data(), keyLength_);
  for (int i = 0; i < 4; ++i) e[keyLength_ + i] = static_cast<uint8_t>(recno >> (24 - 8 * i));
  ++held_;
  ++count_;
  return kEngineOk;
}

int KeySorter::spill() {
  sortFixedWidth(buffer_.data(), held_, width_);
  auto run = std::make_unique<Run>();
  if (storage_->createBeside(besidePath_, &run->file, &run->name) != 0) return kErrWrite;
  // Nothing of it outlives the sorter, not even after a crash.
  if (storage_->remove(run->name) == 0) run->name.clear();
  const size_t bytes = held_ * width_;
  constexpr size_t kPiece = size_t{1} << 20;
  for (size_t done = 0; done < bytes; done += kPiece) {
    if (run->file->write(done, buffer_.data() + done, std::min(kPiece, bytes - done)) != 0) {
      runs_.push_back(std::move(run));
      return kErrWrite;
    }
  }
  run->entries = held_;
  runs_.push_back(std::move(run));
  held_ = 0;
  return kEngineOk;
}

int KeySorter::finish() {
  if (finished_) return kEngineOk;
  finished_ = true;
  if (runs_.empty()) {
    sortFixedWidth(buffer_.data(), held_, width_);
    return rewind();
  }
  if (held_ > 0) {
    if (int rc = spill()) return rc;
  }
  // The gathering buffer's memory goes to the runs' read buffers.
  std::vector<uint8_t>().swap(buffer_);
  const size_t perRun = std::max(kMinRunBuffer, capacity_ * width_ / runs_.size());
  for (auto& run : runs_) {
    try {
      run->buffer.resize(std::max<size_t>(1, perRun / width_) * width_);
    } catch (const std::bad_alloc&) {
      return kErrMemory;
    }
  }
  return rewind();
}

int KeySorter::fill(Run& run) {
  const uint64_t left = run.entries - run.read;
  const size_t take = static_cast<size_t>(std::min<uint64_t>(left, run.buffer.size() / width_));
  size_t got = 0;
  if (take > 0 &&
      (run.file->read(run.read * width_, run.buffer.data(), take * width_, &got) != 0 ||
       got != take * width_)) {
    return kErrRead;
  }
  run.read += take;
  run.held = take;
  run.at = 0;
  return kEngineOk;
}

const uint8_t* KeySorter::head(size_t run) const {
  const Run& r = *runs_[run];
  return r.buffer.data() + r.at * width_;
}

int KeySorter::rewind() {
  cursor_ = 0;
  heap_.clear();
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& run = *runs_[i];
    run.read = 0;
    if (int rc = fill(run)) return rc;
    if (run.held > 0) heap_.push_back(i);
  }
  auto greater = [this](size_t a, size_t b) { return std::memcmp(head(a), head(b), width_) > 0; };
  std::make_heap(heap_.begin(), heap_.end(), greater);
  return kEngineOk;
}

int KeySorter::next(std::string_view* key, uint32_t* recno) {
  const uint8_t* e = nullptr;
  if (runs_.empty()) {
    if (cursor_ >= held_) return kEof;
    e = buffer_.data() + cursor_++ * width_;
  } else {
    if (heap_.empty()) return kEof;
    auto greater = [this](size_t a, size_t b) {
      return std::memcmp(head(a), head(b), width_) > 0;
    };
    // The smallest head leaves its run; the run's next entry takes its
    // place in the heap. The entry is copied out first, since refilling
    // the run's buffer overwrites it.
    std::pop_heap(heap_.begin(), heap_.end(), greater);
    Run& run = *runs_[heap_.back()];
    if (current_.size() < width_) current_.resize(width_);
    std::memcpy(current_.data(), head(heap_.back()), width_);
    e = current_.data();
    if (++run.at == run.held) {
      if (int rc = fill(run)) return rc;
    }
    if (run.held == 0) {
      heap_.pop_back();
    } else {
      std::push_heap(heap_.begin(), heap_.end(), greater);
    }
  }
  *key = {reinterpret_cast<const char*>(e), keyLength_};
  *recno = static_cast<uint32_t>(e[keyLength_]) << 24 | static_cast<uint32_t>(e[keyLength_ + 1]) << 16 |
           static_cast<uint32_t>(e[keyLength_ + 2]) << 8 | e[keyLength_ + 3];
  return kEngineOk;
}

}  // namespace quillon
