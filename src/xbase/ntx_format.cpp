/*
 * Converts index headers and pages between their bytes and structs, and edits pages in place. A
 * page is a key count, a table of maxKeys + 1 slots, and items that the slots point to; an item is
 * a left child, a record number and a key. Key order lives in the slots alone, so an insert or a
 * removal moves slots and leaves other items where they are. Slot count holds the rightmost child,
 * and the slots after it are spare room. The editing functions check nothing: they rely on
 * checkNtxPage() for sound offsets and on ntxSlotsDistinct() for spare slots that share no used
 * item.
 */
#include "xbase/ntx_format.h"

#include <algorithm>
#include <cstring>

#include "xbase/byte_order.h"

namespace quillon {

NtxHeader makeNtxHeader(int keyLength, int keyDecimals, std::string_view expression,
                        std::string_view filter, bool unique, bool descending) {
  NtxHeader h;
  h.signature = filter.empty() ? 6 : 7;
  h.keyLength = static_cast<uint16_t>(keyLength);
  h.itemLength = static_cast<uint16_t>(keyLength + 8);
  // An item costs its length plus a 2-byte slot, and one item is set aside for the rightmost
  // child. Key length 10 gives items of 18: 1020 / 20 = 51, less one and halved is 25, so a page
  // holds 50 keys. They fill 104 bytes of count and slots and 51 * 18 = 918 of items, 1022 in all.
  h.halfKeys = static_cast<uint16_t>((1020 / (h.itemLength + 2) - 1) / 2);
  h.maxKeys = static_cast<uint16_t>(2 * h.halfKeys);
  h.keyDecimals = static_cast<uint16_t>(keyDecimals);
  // Cut one byte short, so that a terminating zero fits in the field.
  h.expression = std::string(expression.substr(0, kNtxExpressionSize - 1));
  h.filter = std::string(filter.substr(0, kNtxMaxFilterLength));
  h.unique = unique;
  h.descending = descending;
  return h;
}

namespace {

std::string zeroTerminated(const uint8_t* p, size_t max) {
  size_t n = 0;
  while (n < max && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

const char* parseNtxHeader(const uint8_t* p, uint64_t fileSize, NtxHeader* out) {
  // Filled on the side: *out stays untouched when a check fails.
  NtxHeader h;
  h.signature = getU16(p);
  if (h.signature != 6 && h.signature != 7 && h.signature != 0x106 && h.signature != 0x107) {
    return "not an index file (signature)";
  }
  h.version = getU16(p + 2);
  h.root = getU32(p + 4);
  h.freePage = getU32(p + 8);
  h.itemLength = getU16(p + 12);
  h.keyLength = getU16(p + 14);
  h.keyDecimals = getU16(p + 16);
  h.maxKeys = getU16(p + 18);
  h.halfKeys = getU16(p + 20);
  if (h.keyLength < 1 || h.keyLength > kNtxMaxKeyLength) return "key length does not fit a page";
  if (h.itemLength != h.keyLength + 8) return "item length is not key length + 8";
  if (h.maxKeys < 2) return "fewer than two keys per page";
  // The count word and maxKeys + 1 slots, 2 bytes each, come before the items.
  int base = (h.maxKeys + 2) * 2;
  if (base + (h.maxKeys + 1) * h.itemLength > kNtxPageSize) return "keys per page do not fit a page";
  // A bad half count is replaced, not refused: it can be worked out from maxKeys.
  if (h.halfKeys < 1 || h.halfKeys > h.maxKeys / 2) h.halfKeys = static_cast<uint16_t>(h.maxKeys / 2);
  if (h.root < kNtxPageSize || h.root % kNtxPageSize != 0 ||
      static_cast<uint64_t>(h.root) + kNtxPageSize > fileSize) {
    return "root page outside the file";
  }
  h.expression = zeroTerminated(p + kNtxExpressionOffset, kNtxExpressionSize);
  if (h.expression.empty()) return "index without key expression";
  h.unique = getU16(p + 278) != 0;
  h.descending = getU16(p + 280) != 0;
  // The low byte alone tells of a filter, so 0x107 has one just as 7 does.
  if ((h.signature & 0xFF) == 7) {
    h.filter = zeroTerminated(p + kNtxFilterOffset, kNtxPageSize - kNtxFilterOffset);
  }
  *out = std::move(h);
  return nullptr;
}

void encodeNtxHeader(const NtxHeader& h, uint8_t* p) {
  // The zeros end both strings and fill the bytes that no field covers.
  std::memset(p, 0, kNtxPageSize);
  putU16(p, h.signature);
  putU16(p + 2, h.version);
  putU32(p + 4, h.root);
  putU32(p + 8, h.freePage);
  putU16(p + 12, h.itemLength);
  putU16(p + 14, h.keyLength);
  putU16(p + 16, h.keyDecimals);
  putU16(p + 18, h.maxKeys);
  putU16(p + 20, h.halfKeys);
  std::memcpy(p + kNtxExpressionOffset, h.expression.data(),
              std::min<size_t>(h.expression.size(), kNtxExpressionSize - 1));
  putU16(p + 278, h.unique ? 1 : 0);
  putU16(p + 280, h.descending ? 1 : 0);
  std::memcpy(p + kNtxFilterOffset, h.filter.data(),
              std::min<size_t>(h.filter.size(), kNtxMaxFilterLength));
}

uint32_t NtxPageView::child(int i) const { return getU32(item(i)); }
uint32_t NtxPageView::recno(int i) const { return getU32(item(i) + 4); }

const char* checkNtxPage(const uint8_t* page, const NtxHeader& h, uint64_t fileEnd) {
  int count = getU16(page);
  if (count > h.maxKeys) return "page holds more keys than a page may";
  int base = (h.maxKeys + 2) * 2;
  // The last offset at which a whole item fits: 1006 for items of 18.
  int last = kNtxPageSize - h.itemLength;
  uint64_t used[kNtxPageSize / 64] = {};  // a bit per offset of the used items
  bool shared = false;
  // Spare slots are range-checked too, since inserts write where they point. Only used ones must
  // differ here; other writers may leave spare slots that repeat an offset, and editPage()
  // rewrites such a page before a change.
  for (int i = 0; i <= h.maxKeys; ++i) {
    int off = getU16(page + 2 + 2 * i);
    if (off < base || off > last) return "item offset outside the page";
    if (i > count) continue;
    // Offset 200 is bit 8 of word 3.
    uint64_t bit = uint64_t{1} << (off % 64);
    shared = shared || (used[off / 64] & bit) != 0;
    used[off / 64] |= bit;
  }
  if (shared) return "two items at one offset";
  // A leaf's other child fields are not looked at, as they may hold anything.
  if (getU32(page + getU16(page + 2)) == 0) return nullptr;  // a leaf
  for (int i = 0; i <= count; ++i) {
    uint32_t child = getU32(page + getU16(page + 2 + 2 * i));
    if (child < kNtxPageSize || child % kNtxPageSize != 0 ||
        static_cast<uint64_t>(child) + kNtxPageSize > fileEnd) {
      return "child page outside the file";
    }
  }
  return nullptr;
}

namespace {

uint16_t slotOffset(const uint8_t* page, int i) { return getU16(page + 2 + 2 * i); }
void setSlotOffset(uint8_t* page, int i, uint16_t offset) { putU16(page + 2 + 2 * i, offset); }
uint8_t* itemAt(uint8_t* page, int i) { return page + slotOffset(page, i); }

// Leaves the child field alone, so an entry can be replaced above a subtree that stays.
void setEntryBytes(uint8_t* item, const NtxHeader& h, uint32_t recno, const void* key) {
  putU32(item + 4, recno);
  std::memcpy(item + 8, key, h.keyLength);
}

void blankEntry(uint8_t* item, const NtxHeader& h) {
  putU32(item + 4, 0);
  std::memset(item + 8, ' ', h.keyLength);
}

void blankRightmost(uint8_t* page, const NtxHeader& h, int count) {
  uint8_t* rightmost = itemAt(page, count);
  // A leaf's rightmost item has child 0 unless another writer left something there; only a
  // non-zero one is blanked.
  if (getU32(rightmost) != 0) blankEntry(rightmost, h);  // a branch
}

bool isLeaf(const uint8_t* page) { return getU32(page + slotOffset(page, 0)) == 0; }

}  // namespace

bool ntxSlotsDistinct(const uint8_t* page, const NtxHeader& h) {
  uint64_t used[kNtxPageSize / 64] = {};
  // Spare slots count here, unlike in checkNtxPage().
  for (int i = 0; i <= h.maxKeys; ++i) {
    const uint16_t off = slotOffset(page, i);
    const uint64_t bit = uint64_t{1} << (off % 64);
    if (used[off / 64] & bit) return false;
    used[off / 64] |= bit;
  }
  return true;
}

// Needs distinct slots, fewer than maxKeys keys and at from 0 to count. On a leaf, child must be
// 0, since the item may become the first.
void ntxPageInsert(uint8_t* page, const NtxHeader& h, int at, uint32_t child, uint32_t recno,
                   std::string_view key) {
  const int count = getU16(page);
  // The first spare slot's offset is taken before the move below overwrites that slot.
  const uint16_t free = slotOffset(page, count + 1);
  uint8_t* item = page + free;
  putU32(item, child);
  setEntryBytes(item, h, recno, key.data());
  // The rightmost slot moves along: with 3 keys and at = 1, slots 1-3 become 2-4.
  std::memmove(page + 2 + 2 * (at + 1), page + 2 + 2 * at, static_cast<size_t>(count + 1 - at) * 2);
  setSlotOffset(page, at, free);
  putU16(page, static_cast<uint16_t>(count + 1));
  blankRightmost(page, h, count + 1);
}

// For leaves only, as the first child is set to 0 at the end. The removed item's offset goes
// behind the rightmost slot to be used again: with 3 keys and at = 1, slots 2 and 3 become 1 and
// 2, and slot 3 gets the old offset.
void ntxPageRemove(uint8_t* page, const NtxHeader&, int at) {
  const int count = getU16(page);
  const uint16_t gone = slotOffset(page, at);
  std::memmove(page + 2 + 2 * at, page + 2 + 2 * (at + 1), static_cast<size_t>(count - at) * 2);
  setSlotOffset(page, count, gone);
  putU16(page, static_cast<uint16_t>(count - 1));
  // The first item says the page is a leaf; another writer's leaf may hold
  // anything in the child field of the others.
  putU32(itemAt(page, 0), 0);
}

void ntxPageSetChild(uint8_t* page, int i, uint32_t child) { putU32(itemAt(page, i), child); }

void ntxPageSetEntry(uint8_t* page, const NtxHeader& h, int i, uint32_t recno,
                     std::string_view key) {
  setEntryBytes(itemAt(page, i), h, recno, key.data());
}

// Moves k entries to the left neighbour through the parent's separator, passed in and replaced in
// *recno and key. With 2 keys left, 6 in the page and k = 2, the separator becomes left's key 2,
// the page's key 0 its key 3, and key 1 goes up, so both end with 4. Needs k from 1 to the page's
// count, and room for k keys in left.
void ntxShiftLeft(uint8_t* left, uint8_t* page, const NtxHeader& h, int k, uint32_t* recno,
                  uint8_t* key) {
  const int cl = getU16(left);
  const int cp = getU16(page);
  const bool leaf = isLeaf(page);
  // Left's rightmost item takes the separator and keeps its child.
  setEntryBytes(itemAt(left, cl), h, *recno, key);
  for (int i = 0; i < k - 1; ++i) {
    uint8_t* to = itemAt(left, cl + 1 + i);
    std::memcpy(to, itemAt(page, i), h.itemLength);
    if (leaf) putU32(to, 0);
  }
  uint8_t* rightmost = itemAt(left, cl + k);
  // The child before the entry that goes up has no key after it in left, so it becomes left's
  // rightmost.
  putU32(rightmost, leaf ? 0 : getU32(itemAt(page, k - 1)));
  blankEntry(rightmost, h);
  putU16(left, static_cast<uint16_t>(cl + k));
  // Read before the slots are turned, while k - 1 still finds it.
  const uint8_t* up = itemAt(page, k - 1);
  *recno = getU32(up + 4);
  std::memcpy(key, up + 8, h.keyLength);
  // The page's first k slots go to its unused end.
  uint16_t slots[kNtxPageSize / 2];
  // A turn by k over the used slots: for 6 keys and k = 2 the order is 2, 3, 4, 5, 6, 0, 1. The
  // offsets stay distinct and the two freed ones end up spare.
  for (int i = 0; i <= cp; ++i) slots[i] = slotOffset(page, (i + k) % (cp + 1));
  for (int i = 0; i <= cp; ++i) setSlotOffset(page, i, slots[i]);
  putU16(page, static_cast<uint16_t>(cp - k));
  if (leaf) putU32(itemAt(page, 0), 0);
}

// The mirror of ntxShiftLeft(): with 6 keys in the page, 2 in right and k = 2, key 5 becomes
// right's key 0, the separator its key 1, and key 4 goes up. Right must have room for k more keys.
void ntxShiftRight(uint8_t* page, uint8_t* right, const NtxHeader& h, int k, uint32_t* recno,
                   uint8_t* key) {
  const int cp = getU16(page);
  const int cr = getU16(right);
  const bool leaf = isLeaf(page);
  // k unused slots of the right page come to its front.
  uint16_t slots[kNtxPageSize / 2];
  for (int i = 0; i < k; ++i) slots[i] = slotOffset(right, cr + 1 + i);
  for (int i = 0; i <= cr; ++i) slots[k + i] = slotOffset(right, i);
  for (int i = 0; i <= cr + k; ++i) setSlotOffset(right, i, slots[i]);
  for (int i = 0; i < k - 1; ++i) {
    uint8_t* to = itemAt(right, i);
    std::memcpy(to, itemAt(page, cp - k + 1 + i), h.itemLength);
    if (leaf) putU32(to, 0);
  }
  uint8_t* separator = itemAt(right, k - 1);
  // The page's rightmost child holds the keys just below the old separator, so it goes to that
  // entry's left.
  putU32(separator, leaf ? 0 : getU32(itemAt(page, cp)));
  setEntryBytes(separator, h, *recno, key);
  putU16(right, static_cast<uint16_t>(cr + k));
  uint8_t* up = itemAt(page, cp - k);
  *recno = getU32(up + 4);
  std::memcpy(key, up + 8, h.keyLength);
  // Its entry's left child stays as the page's rightmost.
  blankEntry(up, h);
  putU16(page, static_cast<uint16_t>(cp - k));
}

void decodeNtxNode(const uint8_t* page, const NtxHeader& h, NtxNode* node) {
  NtxPageView view(page, h);
  node->count = view.count();
  // Items are packed in key order, whatever their places in the page, with the rightmost one last.
  node->items.resize(static_cast<size_t>(node->count + 1) * h.itemLength);
  bool leaf = view.leaf();
  for (int i = 0; i <= node->count; ++i) {
    uint8_t* dst = node->item(i, h.itemLength);
    std::memcpy(dst, view.item(i), h.itemLength);
    // Clears what another writer left there, so that any item may become the first of a leaf.
    if (leaf) putU32(dst, 0);
  }
}

void ntxCanonicalPage(uint8_t* page, const NtxHeader& h) {
  std::memset(page, 0, kNtxPageSize);
  const int base = (h.maxKeys + 2) * 2;
  for (int i = 0; i <= h.maxKeys; ++i) {
    // Every slot gets its own place, spare ones included: with keys of 10, offsets run 104, 122
    // and so on to 1004 for slot 50.
    putU16(page + 2 + 2 * i, static_cast<uint16_t>(base + i * h.itemLength));
  }
}

// The node must not exceed maxKeys, which writeNode() checks before it calls here.
void encodeNtxNode(const NtxNode& node, const NtxHeader& h, uint8_t* page) {
  ntxCanonicalPage(page, h);
  putU16(page, static_cast<uint16_t>(node.count));
  for (int i = 0; i <= node.count; ++i) {
    std::memcpy(ntxCanonicalItem(page, h, i), node.item(i, h.itemLength), h.itemLength);
  }
  uint8_t* rightmost = ntxCanonicalItem(page, h, node.count);
  if (getU32(rightmost) != 0) {  // a branch: the rightmost child alone
    putU32(rightmost + 4, 0);
    std::memset(rightmost + 8, ' ', h.keyLength);
  }
}

}  // namespace quillon
