#pragma once
// HotkeyTable: the hot keys of a top-level container, in registration order
// up to a fixed capacity. Looking a key up finds the most recent entry for
// it, so a later registration of the same key wins.

#include <cstdint>
#include <vector>

namespace quillon {

class HotkeyTable {
 public:
  struct Entry {
    int16_t key;
    int16_t press;  // 1: also press the element (an Enter is posted)
    int16_t id;     // the element selected by selectById
  };

  explicit HotkeyTable(int16_t capacity);

  // Appends an entry; false (and nothing kept) when the table is full.
  bool add(int16_t key, int16_t press, int16_t id);
  // Removes every entry with key, closing the gap.
  void remove(int16_t key);
  // The most recent entry for key, or null.
  const Entry* find(int16_t key) const;

  int16_t size() const { return static_cast<int16_t>(entries_.size()); }
  int16_t capacity() const { return capacity_; }

 private:
  std::vector<Entry> entries_;
  int16_t capacity_;
};

}  // namespace quillon
