#pragma once
// The Clipper index file (.NTX), one tag per file, 1024-byte pages.
//
// Page 0 is the header:
//   0 signature (6; 7 with a FOR filter)   2 version (change counter)
//   4 root page (byte offset)             8 first free page (we keep 0)
//  12 item length = key length + 8       14 key length
//  16 key decimals                       18 keys per page (max = 2 * half)
//  20 half = (1020 / (item length + 2) - 1) / 2
//  22 key expression, 256 bytes zero-padded
// 278 unique flag (u16)                 280 descending flag (u16)
// 282 FOR expression, zero-terminated; the rest of the page is zero.
//
// Other pages: a u16 key count, then max + 1 u16 item offsets (from the
// page start), then the items. Item = child page (u32 byte offset, 0 in a
// leaf), record number (u32), key bytes. Keys are read through the offsets
// in offset order. In a branch page item `count` holds only the rightmost
// child; we write it with record number 0 and a blank key. A page is a leaf
// when its first item's child is 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/byte_compare.h"

namespace quillon {

inline constexpr int kNtxPageSize = 1024;
inline constexpr int kNtxExpressionOffset = 22;
inline constexpr int kNtxExpressionSize = 256;
inline constexpr int kNtxFilterOffset = 282;
inline constexpr int kNtxMaxFilterLength = kNtxPageSize - kNtxFilterOffset - 1;
// Longest key whose pages still hold two keys.
inline constexpr int kNtxMaxKeyLength = 330;
// No real tree is this deep; deeper means a loop in the page pointers.
inline constexpr int kNtxMaxDepth = 48;

struct NtxHeader {
  uint16_t signature = 6;
  uint16_t version = 0;
  uint32_t root = kNtxPageSize;
  uint32_t freePage = 0;
  uint16_t itemLength = 0;
  uint16_t keyLength = 0;
  uint16_t keyDecimals = 0;
  uint16_t maxKeys = 0;
  uint16_t halfKeys = 0;
  std::string expression;
  bool unique = false;
  bool descending = false;
  std::string filter;
};

// The header of a new index: item length, max and half from the key length.
NtxHeader makeNtxHeader(int keyLength, int keyDecimals, std::string_view expression,
                        std::string_view filter, bool unique, bool descending);
// Null, or why the page cannot be the header of an index.
const char* parseNtxHeader(const uint8_t* page, uint64_t fileSize, NtxHeader* out);
void encodeNtxHeader(const NtxHeader& header, uint8_t* page);

// A read-only view of a page that has passed checkNtxPage().
class NtxPageView {
 public:
  NtxPageView(const uint8_t* page, const NtxHeader& header)
      : page_(page), keyLength_(header.keyLength) {}
  int count() const { return page_[0] | (page_[1] << 8); }
  const uint8_t* item(int i) const {
    return page_ + (page_[2 + 2 * i] | (page_[3 + 2 * i] << 8));
  }
  uint32_t child(int i) const;
  uint32_t recno(int i) const;
  std::string_view key(int i) const {
    return {reinterpret_cast<const char*>(item(i)) + 8, static_cast<size_t>(keyLength_)};
  }
  bool leaf() const { return child(0) == 0; }

 private:
  const uint8_t* page_;
  int keyLength_;
};

// Null, or why the page is damaged: a count above max, an item offset
// outside the item area, two used items at one offset, or a child pointer
// that is not a page of the file (below `fileEnd`).
const char* checkNtxPage(const uint8_t* page, const NtxHeader& header, uint64_t fileEnd);

// A page taken apart for changing: count + 1 items of itemLength bytes, the
// last holding only the rightmost child (0 in a leaf).
struct NtxNode {
  int count = 0;
  std::vector<uint8_t> items;

  uint8_t* item(int i, int itemLength) { return items.data() + i * itemLength; }
  const uint8_t* item(int i, int itemLength) const {
    return items.data() + i * itemLength;
  }
};

// Whether the max + 1 slots of a checked page point at max + 1 different
// items, the condition for changing it in place. Our pages always do; a
// page of another writer might let an unused slot share a used item.
bool ntxSlotsDistinct(const uint8_t* page, const NtxHeader& header);

// Changes of a checked page with distinct slots, in place, as the format
// intends: the item offsets move, the items stay where they are. An insert
// takes the storage of the first unused slot, a removal hands its item's
// storage to the unused slots. A branch's rightmost item is left with
// record number 0 and a blank key; a leaf's children stay 0.
//
// Inserts the entry at position `at` with `child` on its left.
// REQUIRES: count < max, 0 <= at <= count.
void ntxPageInsert(uint8_t* page, const NtxHeader& header, int at, uint32_t child,
                   uint32_t recno, std::string_view key);
// Removes the entry at `at` of a leaf. REQUIRES: 0 <= at < count.
void ntxPageRemove(uint8_t* page, const NtxHeader& header, int at);
void ntxPageSetChild(uint8_t* page, int i, uint32_t child);
void ntxPageSetEntry(uint8_t* page, const NtxHeader& header, int i, uint32_t recno,
                     std::string_view key);

// Moves k entries between neighbouring pages of one parent through the
// separator between them, given in *recno and key (key length bytes) and
// replaced by the entry that takes its place. Left: the separator comes
// down after `left`'s entries, `page`'s first k - 1 entries follow, and its
// entry k - 1 goes up. Right: `page`'s last k - 1 entries and the separator
// go in front of `right`'s, and its entry count - k goes up. Children move
// with their entries.
// REQUIRES: both pages with distinct slots, at the same level; the
// receiving page holds at most max - k entries; 1 <= k < page's count.
void ntxShiftLeft(uint8_t* left, uint8_t* page, const NtxHeader& header, int k, uint32_t* recno,
                  uint8_t* key);
void ntxShiftRight(uint8_t* page, uint8_t* right, const NtxHeader& header, int k,
                   uint32_t* recno, uint8_t* key);

// An empty page in canonical layout: item i in slot i, every other byte 0.
void ntxCanonicalPage(uint8_t* page, const NtxHeader& header);
// Item i of a page in canonical layout.
inline uint8_t* ntxCanonicalItem(uint8_t* page, const NtxHeader& header, int i) {
  return page + (header.maxKeys + 2) * 2 + i * header.itemLength;
}

void decodeNtxNode(const uint8_t* page, const NtxHeader& header, NtxNode* node);
// Writes the node in canonical layout (item i in slot i), unused slots
// zeroed, the rightmost item with record number 0 and a blank key.
void encodeNtxNode(const NtxNode& node, const NtxHeader& header, uint8_t* page);

}  // namespace quillon
