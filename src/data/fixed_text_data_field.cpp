/*
 * Moves bytes between a blank-padded buffer and a table column, and tracks whether an edit really
 * altered them. Edits pass through SetBytes, which sets the changed flag; Load bypasses it and
 * clears the flag, since the value then equals the column. AttachBuffer has to come first, because
 * the length it sets bounds every copy.
 */
#include "data/fixed_text_data_field.h"

#include <algorithm>
#include <cstring>

#include "data/data_result.h"
#include "xbase/table.h"

namespace quillon {

FixedTextDataField::FixedTextDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly,
                                       bool trim, TemplateRef inputTemplate)
    : DataField(groupNumber, fieldNumber, readOnly),
      template_(std::move(inputTemplate)),
      trim_(trim) {}

bool FixedTextDataField::isA(std::string_view name) const {
  return name == "FixedTextDataField" || DataField::isA(name);
}

void FixedTextDataField::AttachBuffer(char* buffer, int16_t length) {
  buffer_ = length > 0 ? buffer : nullptr;
  length_ = buffer_ ? length : 0;
  if (buffer_) std::memset(buffer_, ' ', static_cast<size_t>(length_));
}

int16_t FixedTextDataField::GetString(char* buffer, int16_t size) const {
  if (buffer == nullptr || size < 1) return 0;
  // One byte is reserved for the terminator. Size 1, or a field without buffer, gives an empty
  // string.
  int16_t n = std::min<int16_t>(static_cast<int16_t>(size - 1), length_);
  if (n > 0) std::memcpy(buffer, buffer_, static_cast<size_t>(n));
  if (trim_) {
    while (n > 0 && buffer[n - 1] == ' ') --n;
  }
  buffer[n] = '\0';
  return n;
}

int16_t FixedTextDataField::SetString(const char* text) {
  const size_t n = text == nullptr ? 0 : std::strlen(text);
  // Anything longer than a field can be is cut anyway.
  return SetBytes(text, static_cast<int16_t>(std::min<size_t>(n, INT16_MAX)));
}

int16_t FixedTextDataField::SetBytes(const char* bytes, int16_t count) {
  if (!HasBuffer()) return kErrNoBuffer;
  if (bytes == nullptr || count < 0) count = 0;
  const int16_t n = std::min(count, length_);
  bool differs = false;
  // Padding is compared as well: in width 5, "AB" over "ABC  " changes only the third byte and
  // marks the field, while setting "AB" again marks nothing.
  for (int16_t i = 0; i < length_; ++i) {
    const char c = i < n ? bytes[i] : ' ';
    if (buffer_[i] != c) {
      buffer_[i] = c;
      differs = true;
    }
  }
  if (differs) MarkChanged();
  // The part that fits is already stored: "ABCDEFG" in width 5 leaves "ABCDE" and returns the
  // error.
  return count > length_ ? kErrTooLong : 0;
}

int FixedTextDataField::Load(Table& table) {
  int rc = 0;
  Field* column = Column(table, &rc);
  if (column == nullptr) return rc;
  // Reached only once the column is found, so a failed load keeps the old value and its flag.
  ClearChanged();
  const std::string_view bytes = column->text();
  const size_t n = std::min(bytes.size(), static_cast<size_t>(length_));
  std::memcpy(buffer_, bytes.data(), n);
  std::memset(buffer_ + n, ' ', static_cast<size_t>(length_) - n);
  return 0;
}

int FixedTextDataField::Write(Table& table) {
  int rc = 0;
  Field* column = Column(table, &rc);
  if (column == nullptr) return rc;
  column->assign(std::string_view(buffer_, static_cast<size_t>(length_)));
  return 0;
}

}  // namespace quillon
