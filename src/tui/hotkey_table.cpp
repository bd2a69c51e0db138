/*
 * Keeps entries in one vector in registration order and searches it from the back. Removal must
 * take all entries of a key, or an older one would come into force again.
 */
#include "tui/hotkey_table.h"

#include <algorithm>

namespace quillon {

HotkeyTable::HotkeyTable(int16_t capacity) : capacity_(capacity > 0 ? capacity : 0) {
  // With all room reserved here, add does not move entries; remove may, so a pointer from find
  // should not be kept across it.
  entries_.reserve(static_cast<size_t>(capacity_));
}

bool HotkeyTable::add(int16_t key, int16_t press, int16_t id) {
  if (size() >= capacity_) return false;
  entries_.push_back({key, press, id});
  return true;
}

void HotkeyTable::remove(int16_t key) {
  std::erase_if(entries_, [key](const Entry& e) { return e.key == key; });
}

const HotkeyTable::Entry* HotkeyTable::find(int16_t key) const {
  auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                         [key](const Entry& e) { return e.key == key; });
  return it == entries_.rend() ? nullptr : &*it;
}

}  // namespace quillon
