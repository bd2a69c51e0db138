#pragma once
// MemoDataField: a memo column (.DBT text), held as a copy of the text;
// an empty text is no memo. It has no input template; its Length is the
// current text length (0 when empty, at most INT16_MAX).
//
// GetString with no buffer or a size below 1 only answers the length;
// otherwise it copies at most size - 1 characters, drops trailing blanks
// and answers the number of characters copied. SetString takes the text
// (null or "" clears the memo) and marks the field changed when it differs.

#include <cstdint>
#include <string>

#include "data/data_field.h"

namespace quillon {

class MemoDataField : public DataField {
 public:
  MemoDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly = false);

  bool isA(std::string_view name) const override;

  // A memo field needs no buffer of its own width.
  bool HasBuffer() const override { return true; }
  int16_t Length() const override;
  int16_t GetString(char* buffer, int16_t size) const override;
  int16_t SetString(const char* text) override;

  int Load(Table& table) override;
  int Write(Table& table) override;

  const std::string& Text() const { return text_; }
  // The whole text, of any length; marks the field changed when it differs.
  void SetText(std::string_view text);

 private:
  std::string text_;
};

}  // namespace quillon
