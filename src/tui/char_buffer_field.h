#pragma once
// CharBufferField: a data field over a caller's character buffer of a given
// size (terminator included), for prompts that edit a plain string (the
// input box, the installer's dialog). The buffer is not owned and must
// outlive the field.
//
// The value may hold size - 1 characters. With blank-fill the constructor
// first fills the buffer with size - 1 blanks, so an entry field on it
// starts empty. Group and field number are -1; it has no template, always
// a value to show, and a blank value is refused only when marked required.

#include <cstdint>

#include "tui/abs_dat_field.h"

namespace quillon {

class CharBufferField : public AbsDatField {
 public:
  // A null buffer or a size below 1 gives an empty field of length 0.
  CharBufferField(int16_t elementId, char* buffer, int16_t size, bool blankFill);

  bool isA(std::string_view name) const override;

  int16_t elementId() const override { return elementId_; }
  // HasValue: true; Required: the required flag; others false.
  bool query(int16_t kind) const override;
  int16_t Length() const override;
  // Copies at most min(size, the buffer's size) - 1 characters.
  int16_t GetString(char* buffer, int16_t size) const override;
  // Copies at most the buffer's size - 1 characters and terminates.
  int16_t SetString(const char* text) override;

  bool required() const { return required_; }
  void setRequired(bool on) { required_ = on; }

 private:
  int16_t elementId_;
  bool required_ = false;
  char* buffer_;
  int16_t size_;
};

}  // namespace quillon
