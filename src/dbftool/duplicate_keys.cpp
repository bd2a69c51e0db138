#include "dbftool/duplicate_keys.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <queue>

namespace quillon {
namespace {

uint64_t lineOf(const char* entry, size_t keyLength) {
  uint64_t line = 0;
  std::memcpy(&line, entry + keyLength, sizeof line);
  return line;
}

}  // namespace

DuplicateKeys::DuplicateKeys(size_t keyLength, std::string runFile, size_t budget)
    : keyLength_(keyLength), runFile_(std::move(runFile)),
      capacity_(std::max<size_t>(2, budget / (keyLength + 8 + sizeof(uint32_t)))) {}

int DuplicateKeys::add(std::string_view key, uint64_t line) {
  if (entries_ == capacity_) {
    if (int err = spill()) return err;
  }
  if (buffer_.size() < (entries_ + 1) * entryBytes()) {
    buffer_.resize(std::min(capacity_, std::max<size_t>(64, 2 * entries_ + 1)) * entryBytes());
  }
  char* at = buffer_.data() + entries_ * entryBytes();
  std::memcpy(at, key.data(), keyLength_);
  std::memcpy(at + keyLength_, &line, sizeof line);
  ++entries_;
  return 0;
}

std::vector<uint32_t> DuplicateKeys::sortedEntries() const {
  std::vector<uint32_t> order(entries_);
  std::iota(order.begin(), order.end(), 0u);
  // Lines come in increasing order: a stable sort keeps them so among equal keys.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return std::memcmp(buffer_.data() + a * entryBytes(), buffer_.data() + b * entryBytes(),
                       keyLength_) < 0;
  });
  return order;
}

int DuplicateKeys::spill() {
  if (!runs_.isOpen()) {
    if (int err = runs_.openHost(runFile_, OpenMode::kCreateNew)) return err;
  }
  std::vector<uint32_t> order = sortedEntries();
  std::vector<char> out;
  out.reserve(std::min<size_t>(entries_, 65536 / entryBytes() + 1) * entryBytes());
  uint64_t offset = runEnds_.empty() ? 0 : runEnds_.back() * entryBytes();
  for (uint32_t i : order) {
    const char* e = buffer_.data() + i * entryBytes();
    out.insert(out.end(), e, e + entryBytes());
    if (out.size() >= 65536) {
      if (int err = runs_.write(offset, out.data(), out.size())) return err;
      offset += out.size();
      out.clear();
    }
  }
  if (int err = runs_.write(offset, out.data(), out.size())) return err;
  runEnds_.push_back((runEnds_.empty() ? 0 : runEnds_.back()) + entries_);
  entries_ = 0;
  return 0;
}

int DuplicateKeys::finish(const std::function<void(uint64_t line)>& repeat) {
  if (runEnds_.empty()) {
    // Everything fitted the buffer.
    std::vector<uint32_t> order = sortedEntries();
    for (size_t k = 1; k < order.size(); ++k) {
      const char* a = buffer_.data() + order[k - 1] * entryBytes();
      const char* b = buffer_.data() + order[k] * entryBytes();
      if (std::memcmp(a, b, keyLength_) == 0) repeat(lineOf(b, keyLength_));
    }
    return 0;
  }
  if (entries_ > 0) {
    if (int err = spill()) return err;
  }
  buffer_ = std::vector<char>();
  return merge(repeat);
}

int DuplicateKeys::merge(const std::function<void(uint64_t)>& repeat) {
  // One window of each run in memory, refilled as it is used up.
  struct Reader {
    uint64_t next, end;  // entries
    std::vector<char> window;
    size_t at = 0, held = 0;
  };
  const size_t window = std::max<size_t>(1, (1u << 20) / (runEnds_.size() * entryBytes()));
  std::vector<Reader> readers;
  uint64_t start = 0;
  for (uint64_t end : runEnds_) {
    readers.push_back({start, end, std::vector<char>(window * entryBytes()), 0, 0});
    start = end;
  }
  int error = 0;
  auto fill = [&](Reader& r) {
    if (r.at < r.held) return true;
    if (r.next == r.end) return false;
    size_t n = static_cast<size_t>(std::min<uint64_t>(window, r.end - r.next));
    size_t got = 0;
    int err = runs_.read(r.next * entryBytes(), r.window.data(), n * entryBytes(), &got);
    if (err != 0 || got != n * entryBytes()) {
      error = err != 0 ? err : EIO;
      return false;
    }
    r.next += n;
    r.at = 0;
    r.held = n;
    return true;
  };
  auto entry = [&](size_t i) { return readers[i].window.data() + readers[i].at * entryBytes(); };
  // The smallest key on top; equal keys by line.
  auto after = [&](size_t a, size_t b) {
    int c = std::memcmp(entry(a), entry(b), keyLength_);
    return c != 0 ? c > 0 : lineOf(entry(a), keyLength_) > lineOf(entry(b), keyLength_);
  };
  std::priority_queue<size_t, std::vector<size_t>, decltype(after)> heap(after);
  for (size_t i = 0; i < readers.size(); ++i) {
    if (fill(readers[i])) heap.push(i);
  }
  std::string previous;
  bool havePrevious = false;
  while (!heap.empty() && error == 0) {
    size_t i = heap.top();
    heap.pop();
    std::string_view key(entry(i), keyLength_);
    if (havePrevious && key == previous) {
      repeat(lineOf(entry(i), keyLength_));
    } else {
      previous.assign(key);
      havePrevious = true;
    }
    ++readers[i].at;
    if (fill(readers[i])) heap.push(i);
  }
  return error;
}

}  // namespace quillon
