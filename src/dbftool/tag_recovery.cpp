/*
 * Works out from an index file's first page how much of a tag's definition can be read back.
 * inspectTagFile notes damage to the header without stopping, then checks the signature, key
 * expression, filter and flags in turn. A failed check returns at once with the default state
 * kLost and a reason. Once all have passed, the noted damage decides between kIntact and
 * kRecoverable.
 */
#include "dbftool/tag_recovery.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/file.h"
#include "xbase/byte_order.h"
#include "xbase/code4.h"
#include "xbase/expression.h"
#include "xbase/ntx_format.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// The text of a zero-padded header field: false when it is cut off by the
// end of the file or holds control codes.
bool headerText(const uint8_t* page, size_t got, size_t at, size_t size, std::string* out) {
  out->clear();
  for (size_t i = at; i < at + size; ++i) {
    // Tested before the byte is read, and only as far as the text goes: a file cut after the
    // closing zero still yields its text.
    if (i >= got) return false;
    if (page[i] == 0) return true;
    if (page[i] < 0x20) return false;
    out->push_back(static_cast<char>(page[i]));
  }
  return true;  // the field is full
}

// "" when `text` parses against the table as a key (or, for a filter, a
// logical), else why not.
std::string fitsTable(Table& table, const std::string& text, bool filter) {
  std::unique_ptr<Expression> e;
  int rc = Expression::parse(table, text, &e, table.environment().exprOptions());
  if (rc != kExprOk) return exprErrorMessage(rc);
  // A filter needs only to be logical; the key type and length limits below do not apply to it.
  if (filter) return e->isLogical() ? "" : "not a logical expression";
  char type = e->keyType();
  if (type == 0 || type == 'L') return "not a character, numeric or date key";
  if (e->keyLength() < 1 || e->keyLength() > kNtxMaxKeyLength) return "a key too long for a page";
  return "";
}

}  // namespace

std::string tagNameOf(const std::string& entry) {
  // With no separator, find_last_of gives npos and adding 1 wraps to 0, so the whole entry is
  // kept. "DATA\CHCKB1.NTX" gives "CHCKB1".
  std::string name = entry.substr(entry.find_last_of("/\\") + 1);
  return name.substr(0, name.find('.'));
}

TagRecovery inspectTagFile(Table& table, const std::string& entry, const std::string& file) {
  TagRecovery r;
  r.definition.name = tagNameOf(entry);
  if (file.empty()) {
    r.why = "the group file names a file outside the table's folder";
    return r;
  }
  File f;
  // After a short read the rest stays zero, which looks like empty text and cleared flags; the
  // checks below therefore go by `got`.
  uint8_t page[kNtxPageSize] = {};
  size_t got = 0;
  uint64_t size = 0;
  if (int err = f.openHost(file, OpenMode::kRead)) {
    r.why = err == ENOENT ? "the index file is missing" : std::string("the index file cannot be read: ") +
                                                              std::strerror(err);
    return r;
  }
  if (int err = f.read(0, page, sizeof page, &got); err != 0 || f.size(&size) != 0) {
    // When the read worked but size() failed, err is 0, so EIO supplies the message.
    r.why = std::string("the index file cannot be read: ") + std::strerror(err ? err : EIO);
    return r;
  }
  NtxHeader sound;
  // The header is parsed only from a full page. The result is held back because a damaged header
  // may still leave a readable definition.
  const char* damage = got == kNtxPageSize ? parseNtxHeader(page, size, &sound)
                                           : "index file shorter than its header";
  const uint16_t signature = got >= 2 ? getU16(page) : 0;
  if (signature != 6 && signature != 7 && signature != 0x106 && signature != 0x107) {
    r.why = got < 2 ? "the index file is empty" : "it is not an index file (signature)";
    return r;
  }
  TagDefinition& d = r.definition;
  if (!headerText(page, got, kNtxExpressionOffset, kNtxExpressionSize, &d.expression) ||
      d.expression.empty()) {
    r.why = "its key expression is cut off or damaged";
    return r;
  }
  if (std::string why = fitsTable(table, d.expression, false); !why.empty()) {
    r.why = "its key expression " + d.expression + " does not fit the table: " + why;
    return r;
  }
  // Signatures 7 and 0x107 have the low byte 7 and carry a filter; for 6 and 0x106 the filter
  // stays empty.
  if ((signature & 0xFF) == 7) {
    if (!headerText(page, got, kNtxFilterOffset, kNtxMaxFilterLength + 1, &d.filter)) {
      r.why = "its FOR filter is cut off or damaged";
      return r;
    }
    std::string why;
    // An empty filter is accepted as no filter, and fitsTable is not called for it.
    if (!d.filter.empty() && !(why = fitsTable(table, d.filter, true)).empty()) {
      r.why = "its FOR filter " + d.filter + " does not fit the table: " + why;
      return r;
    }
  }
  // The second flag takes bytes 280 and 281, so 282 bytes are the least that hold both.
  if (got < 282) {
    r.why = "the index file is cut off before its unique and descending flags";
    return r;
  }
  d.unique = getU16(page + 278) != 0 ? 1 : 0;
  d.descending = getU16(page + 280) != 0;
  r.state = damage == nullptr ? TagRecovery::kIntact : TagRecovery::kRecoverable;
  if (damage != nullptr) r.why = damage;
  return r;
}

}  // namespace quillon
