/*
 * Carries whole memo texts between the table and a string, while Length and GetString answer in
 * 16-bit sizes.
 */
#include "data/memo_data_field.h"

#include <algorithm>
#include <cstring>

#include "xbase/table.h"

namespace quillon {

MemoDataField::MemoDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly)
    : DataField(groupNumber, fieldNumber, readOnly) {}

bool MemoDataField::isA(std::string_view name) const {
  return name == "MemoDataField" || DataField::isA(name);
}

int16_t MemoDataField::Length() const {
  return static_cast<int16_t>(std::min<size_t>(text_.size(), INT16_MAX));
}

int16_t MemoDataField::GetString(char* buffer, int16_t size) const {
  if (buffer == nullptr || size < 1) return Length();
  // One byte is kept for the terminator, and blanks are dropped after the cut. With size 5, "ab
  // cd" is cut to "ab  " and the answer is "ab" with length 2.
  size_t n = std::min(text_.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text_.data(), n);
  while (n > 0 && buffer[n - 1] == ' ') --n;
  buffer[n] = '\0';
  return static_cast<int16_t>(n);
}

int16_t MemoDataField::SetString(const char* text) {
  // A string_view must not be built from a null pointer, so null is turned into an empty view.
  SetText(text == nullptr ? std::string_view() : std::string_view(text));
  return 0;
}

void MemoDataField::SetText(std::string_view text) {
  if (text != text_) {
    text_.assign(text);
    MarkChanged();
  }
}

int MemoDataField::Load(Table& table) {
  int rc = 0;
  Field* column = Column(table, &rc);
  if (column == nullptr) return rc;
  std::string text;
  // The memo is read into a local string, so a failed read leaves both the held text and the
  // changed mark as they were.
  if (int read = column->memo(&text)) return read;
  ClearChanged();
  text_ = std::move(text);
  return 0;
}

int MemoDataField::Write(Table& table) {
  int rc = 0;
  Field* column = Column(table, &rc);
  if (column == nullptr) return rc;
  return column->setMemo(text_);
}

}  // namespace quillon
