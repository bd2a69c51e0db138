#pragma once
// FixedTextDataField: a field whose value is kept in a buffer exactly as
// wide as its column, blank-padded and not terminated, so loading and
// storing are plain copies between the record buffer and the field, and a
// new value can be compared with the old byte for byte.
//
// The buffer belongs to a subclass, which attaches it (AttachBuffer) in
// its constructor; until then the field has no buffer (Length 0) and
// Load, Write and SetString answer kErrNoBuffer.
//
// With the trim flag, GetString drops trailing blanks.

#include <cstdint>

#include "data/data_field.h"

namespace quillon {

class FixedTextDataField : public DataField {
 public:
  FixedTextDataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly, bool trim,
                     TemplateRef inputTemplate = nullptr);
  FixedTextDataField(const FixedTextDataField&) = delete;
  FixedTextDataField& operator=(const FixedTextDataField&) = delete;

  bool isA(std::string_view name) const override;

  bool HasBuffer() const override { return length_ != 0; }
  TemplateRef templateRef() const override { return template_; }
  int16_t Length() const override { return length_; }
  // min(size - 1, width) characters and a terminator.
  int16_t GetString(char* buffer, int16_t size) const override;
  // The text (null: none), blank-padded to the width; kErrTooLong when it
  // was longer and had to be cut. Marks the field changed when a byte
  // changed.
  int16_t SetString(const char* text) override;
  // As SetString, with an explicit count of bytes.
  int16_t SetBytes(const char* bytes, int16_t count);

  // Blank-pads the column's bytes to the width.
  int Load(Table& table) override;
  int Write(Table& table) override;

  // The raw value: Length() bytes, not terminated (null without buffer).
  const char* Bytes() const { return buffer_; }
  bool trim() const { return trim_; }

 protected:
  // REQUIRES: buffer holds length bytes and outlives the field. Fills it
  // with blanks.
  void AttachBuffer(char* buffer, int16_t length);

 private:
  TemplateRef template_;
  int16_t length_ = 0;
  char* buffer_ = nullptr;
  bool trim_;
};

}  // namespace quillon
