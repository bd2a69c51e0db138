#pragma once
// The dBASE III table header (.DBF), little-endian:
//
//   0      version: 0x03, or 0x83 when the table has memo fields
//   1..3   date of the last update: year - 1900, month, day
//   4..7   record count (u32); 8..9 header length; 10..11 record length
//   12..31 reserved, kept as read; byte 14 is our unclean-close mark: 1
//          from the first change of a session until the table and its
//          indexes are written and consistent again (dBASE IV calls it the
//          incomplete-transaction flag; readers ignore it)
//   32..   one 32-byte descriptor per field: name (11 bytes, zero-padded),
//          type, 4 zero bytes, length, decimals (for C fields the high byte
//          of the length), 14 zero bytes; then 0x0D
//
// Records follow the header: a deletion byte (' ' or '*') and the fields
// in order. After the last record one 0x1A may stand.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

inline constexpr int kDbfDirtyOffset = 14;
inline constexpr int kMaxFieldNameLength = 10;

struct DbfField {
  std::string name;
  char type = 'C';  // as stored: C, N, F, D, L or M
  int length = 0;
  int decimals = 0;
  int offset = 0;   // within the record, after the deletion byte
};

struct DbfHeader {
  uint8_t version = 0x03;
  uint8_t date[3] = {0, 1, 1};
  uint32_t recordCount = 0;
  uint16_t headerLength = 0;
  uint16_t recordLength = 0;
  uint8_t reserved[20] = {};
  std::vector<DbfField> fields;

  bool hasMemo() const;
  bool dirty() const { return reserved[kDbfDirtyOffset - 12] != 0; }
};

// Parses the first `bytes` of a table file. Returns 0, or a short English
// reason for refusing the file (never null).
const char* parseDbfHeader(std::string_view bytes, DbfHeader* out);
// The fixed 32 bytes of a header (without the descriptors).
void encodeDbfPrefix(const DbfHeader& header, uint8_t out[32]);
// The whole header: prefix, descriptors and 0x0D, padded to headerLength.
std::string encodeDbfHeader(const DbfHeader& header);

// Checks a field list for create and fills in offsets, the record length
// and the header length. Returns null or the reason it is refused.
const char* layoutFields(std::vector<DbfField>* fields, DbfHeader* header);

// Today's date as the header holds it (year - 1900, month, day).
void todayHeaderDate(uint8_t out[3]);

}  // namespace quillon
