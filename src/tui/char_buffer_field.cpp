/*
 * Reads and writes a string in memory that belongs to the caller, always leaving room for the
 * terminator. The constructor reduces a null buffer or a size below 1 to a null pointer with size
 * 0, so the other methods can take a non-null buffer_ to mean that size_ is at least 1.
 */
#include "tui/char_buffer_field.h"

#include <algorithm>
#include <cstring>

namespace quillon {

// size_ is computed from buffer_, so buffer_ must stay declared before it in the class.
CharBufferField::CharBufferField(int16_t elementId, char* buffer, int16_t size, bool blankFill)
    : elementId_(elementId), buffer_(size > 0 ? buffer : nullptr), size_(buffer_ ? size : 0) {
  if (buffer_ != nullptr && blankFill) {
    std::memset(buffer_, ' ', static_cast<size_t>(size_ - 1));
    buffer_[size_ - 1] = '\0';
  }
}

bool CharBufferField::isA(std::string_view name) const {
  return name == "CharBufferField" || AbsDatField::isA(name);
}

bool CharBufferField::query(int16_t kind) const {
  if (kind == fieldquery::HasValue) return true;
  if (kind == fieldquery::Required) return required_;
  return false;
}

int16_t CharBufferField::Length() const { return static_cast<int16_t>(std::max(size_ - 1, 0)); }

int16_t CharBufferField::GetString(char* buffer, int16_t size) const {
  if (buffer == nullptr || size < 1) return 0;
  size_t n = 0;
  if (buffer_ != nullptr) {
    // The caller's buffer need not be terminated within its size.
    const size_t limit = static_cast<size_t>(std::min(size, size_) - 1);
    // A field of 4 bytes read into 10 gives a limit of 3, and the terminator below still fits.
    n = strnlen(buffer_, limit);
    std::memcpy(buffer, buffer_, n);
  }
  buffer[n] = '\0';
  return static_cast<int16_t>(n);
}

int16_t CharBufferField::SetString(const char* text) {
  if (buffer_ == nullptr) return 0;
  const size_t n = text == nullptr ? 0 : strnlen(text, static_cast<size_t>(size_ - 1));
  // memmove allows text to overlap the field's own buffer.
  if (n > 0) std::memmove(buffer_, text, n);
  buffer_[n] = '\0';
  return 0;
}

}  // namespace quillon
