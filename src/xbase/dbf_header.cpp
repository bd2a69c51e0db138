/*
 * Converts between the raw header bytes of a dBASE III table and a DbfHeader, and prepares that
 * header for a new table. parseDbfHeader fills it from an existing file; layoutFields normalizes a
 * caller's field list and derives offsets, lengths and version from it. Both pass their fields
 * through checkField, so the same type rules hold on either path. encodeDbfHeader expects a header
 * whose headerLength has room for its descriptors, as both of them leave it.
 */
#include "xbase/dbf_header.h"

#include <cstring>

#include "platform/clock.h"
#include "xbase/byte_order.h"
#include "xbase/name_compare.h"

namespace quillon {

bool DbfHeader::hasMemo() const {
  for (const DbfField& f : fields) {
    if (f.type == 'M') return true;
  }
  return false;
}

namespace {

// The length rules of each field type; null when the field is acceptable.
const char* checkField(const DbfField& f) {
  switch (f.type) {
    case 'C':
      if (f.length < 1) return "character field without length";
      return nullptr;
    case 'N':
    case 'F':
      if (f.length < 1 || f.length > 255) return "numeric field length out of range";
      // At length 5 this admits 4 decimals and refuses 5. layoutFields is stricter for new tables
      // and stops at 3.
      if (f.decimals < 0 || (f.decimals > 0 && f.decimals >= f.length)) {
        return "numeric field decimals out of range";
      }
      return nullptr;
    case 'D': return f.length == 8 ? nullptr : "date field not 8 long";
    case 'L': return f.length == 1 ? nullptr : "logical field not 1 long";
    case 'M': return f.length == 10 ? nullptr : "memo field not 10 long";
    default: return "unknown field type";
  }
}

}  // namespace

// Fills a local header first, so a refused file leaves *out untouched.
const char* parseDbfHeader(std::string_view bytes, DbfHeader* out) {
  if (bytes.size() < 32) return "file too short for a table header";
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  DbfHeader h;
  h.version = b[0];
  // dBASE III tables; other versions (dBASE IV memos, FoxPro) keep their
  // memos in formats this engine does not write.
  if (h.version != 0x03 && h.version != 0x83) return "not a dBASE III table (version byte)";
  std::memcpy(h.date, b + 1, 3);
  h.recordCount = getU32(b + 4);
  h.headerLength = getU16(b + 8);
  h.recordLength = getU16(b + 10);
  std::memcpy(h.reserved, b + 12, 20);
  if (h.headerLength < 33) return "header length too small";
  if (bytes.size() < h.headerLength) return "file shorter than its header";
  // Byte 0 of a record is the deletion byte, so fields start at 1. Fields of 10 and 8 bytes get
  // offsets 1 and 11, and the final 19 is the smallest record length accepted below.
  int offset = 1;
  size_t pos = 32;
  while (pos < h.headerLength && b[pos] != 0x0D) {
    // The whole descriptor must lie inside the header. The file is known to hold headerLength
    // bytes, so this also bounds the reads below.
    if (pos + 32 > h.headerLength) return "field descriptor cut by the header length";
    DbfField f;
    size_t n = 0;
    while (n < 11 && b[pos + n] != 0) ++n;
    f.name.assign(reinterpret_cast<const char*>(b + pos), n);
    f.name = upperName(f.name);
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    if (f.name.empty()) return "field without a name";
    f.type = static_cast<char>(b[pos + 11]);
    if (f.type >= 'a' && f.type <= 'z') f.type = static_cast<char>(f.type - 32);
    f.length = b[pos + 16];
    f.decimals = b[pos + 17];
    // Character fields spread their length over both bytes: 44 in the first and 1 in the second
    // give 44 + 1 * 256 = 300.
    if (f.type == 'C') {
      f.length += f.decimals * 256;
      f.decimals = 0;
    }
    if (const char* why = checkField(f)) return why;
    f.offset = offset;
    offset += f.length;
    if (offset > 65535) return "record too long";
    h.fields.push_back(std::move(f));
    pos += 32;
  }
  // The loop also ends when the header runs out; only a stop on 0x0D counts as a complete field
  // list.
  if (pos >= h.headerLength) return "field descriptors not terminated";
  if (h.fields.empty()) return "table without fields";
  // A longer record than the fields need is accepted; a shorter one would put field offsets
  // outside the record.
  if (h.recordLength < offset) return "record length smaller than its fields";
  *out = std::move(h);
  return nullptr;
}

void encodeDbfPrefix(const DbfHeader& h, uint8_t out[32]) {
  std::memset(out, 0, 32);
  out[0] = h.version;
  std::memcpy(out + 1, h.date, 3);
  putU32(out + 4, h.recordCount);
  putU16(out + 8, h.headerLength);
  putU16(out + 10, h.recordLength);
  std::memcpy(out + 12, h.reserved, 20);
}

std::string encodeDbfHeader(const DbfHeader& h) {
  // The zero fill supplies the unused descriptor bytes and any padding after the terminator.
  std::string out(h.headerLength, '\0');
  auto* b = reinterpret_cast<uint8_t*>(out.data());
  encodeDbfPrefix(h, b);
  size_t pos = 32;
  for (const DbfField& f : h.fields) {
    // Only 10 of the 11 name bytes are written, so the last one stays zero and ends the name.
    std::memcpy(b + pos, f.name.data(), std::min<size_t>(f.name.size(), 10));
    b[pos + 11] = static_cast<uint8_t>(f.type);
    if (f.type == 'C') {
      b[pos + 16] = static_cast<uint8_t>(f.length & 0xFF);
      b[pos + 17] = static_cast<uint8_t>(f.length >> 8);
    } else {
      b[pos + 16] = static_cast<uint8_t>(f.length);
      b[pos + 17] = static_cast<uint8_t>(f.decimals);
    }
    pos += 32;
  }
  if (pos < out.size()) b[pos] = 0x0D;
  return out;
}

// Normalizes *fields in place, also when it then refuses the list. The header changes only on
// success, and its date, record count and reserved bytes are left alone.
const char* layoutFields(std::vector<DbfField>* fields, DbfHeader* header) {
  if (fields->empty()) return "no fields";
  if (fields->size() > 1024) return "too many fields";
  int offset = 1;
  for (size_t i = 0; i < fields->size(); ++i) {
    DbfField& f = (*fields)[i];
    f.name = upperName(f.name);
    if (f.name.empty() || f.name.size() > kMaxFieldNameLength) return "bad field name";
    for (char c : f.name) {
      bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) return "bad field name";
    }
    if (f.name[0] >= '0' && f.name[0] <= '9') return "bad field name";
    // Earlier names are already in upper case, so "Name" and "NAME" clash.
    for (size_t j = 0; j < i; ++j) {
      if ((*fields)[j].name == f.name) return "duplicate field name";
    }
    if (f.type >= 'a' && f.type <= 'z') f.type = static_cast<char>(f.type - 32);
    if (f.type == 'D') f.length = 8;
    if (f.type == 'L') f.length = 1;
    if (f.type == 'M') f.length = 10;
    if (f.type != 'N' && f.type != 'F') f.decimals = 0;
    if (f.type == 'N' || f.type == 'F') {
      if (f.length > 20) return "numeric field longer than 20";
      // Two positions stay free for a digit and the point: length 5 allows 3 decimals, as in
      // 9.999.
      if (f.decimals > 0 && f.decimals > f.length - 2) return "too many decimals";
    }
    if (const char* why = checkField(f)) return why;
    f.offset = offset;
    offset += f.length;
    if (offset > 65535) return "record too long";
  }
  header->fields = *fields;
  header->recordLength = static_cast<uint16_t>(offset);
  // Prefix, descriptors and terminator: 3 fields give 32 * 4 + 1 = 129. The limit of 1024 fields
  // keeps this at 32801 or less, which fits 16 bits.
  header->headerLength = static_cast<uint16_t>(32 * (fields->size() + 1) + 1);
  // hasMemo() looks at header->fields, so the copy above has to come first.
  header->version = header->hasMemo() ? 0x83 : 0x03;
  return nullptr;
}

void todayHeaderDate(uint8_t out[3]) {
  std::string d = todayDate();  // CCYYMMDD
  int year = 0, month = 1, day = 1;
  if (d.size() == 8) {
    year = std::stoi(d.substr(0, 4));
    month = std::stoi(d.substr(4, 2));
    day = std::stoi(d.substr(6, 2));
  }
  out[0] = static_cast<uint8_t>(year >= 1900 ? year - 1900 : 0);
  out[1] = static_cast<uint8_t>(month);
  out[2] = static_cast<uint8_t>(day);
}

}  // namespace quillon
