#pragma once
// DataField: the in-memory copy of one column of one record, bound to its
// column by the column's 1-based position in the table (the field number),
// never by name. Record objects (db_object.h) hold one per column they use.
//
// A field is "changed" when its value differs from what the table holds as
// far as the field knows: a new field starts changed, Load clears the flag,
// any SetString that alters a byte sets it, Store writes only a changed
// field and clears the flag on success.
//
// Element id (the id of the entry field bound to the field):
// group * 80 + field number + 200, as a 16-bit value.
//
// Results: 0, or kErrNoBuffer for a field without a buffer, kErrTooLong for
// a cut value, -1 for a refused value, or the engine's code.

#include <cstdint>

#include "tui/abs_dat_field.h"

namespace quillon {

class Field;
class Table;

class DataField : public AbsDatField {
 public:
  DataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly);

  bool isA(std::string_view name) const override;

  // The field holds a value buffer (or value) of non-zero width.
  virtual bool HasBuffer() const = 0;
  int16_t elementId() const override;
  // True for HasValue only: no value is required, no change notices.
  bool query(int16_t kind) const override;
  // The template's display width when there is a template, else Length.
  virtual int16_t InputLength() const;

  // Copies the column's value into the field; clears the changed flag.
  virtual int Load(Table& table) = 0;
  // Writes a changed field into the table's record buffer (Write) and
  // clears the flag on success; an unchanged field answers 0 untouched.
  virtual int Store(Table& table);
  // Writes the value into the column of the record buffer.
  virtual int Write(Table& table) = 0;

  virtual bool IsChanged() const { return changed_; }
  virtual void MarkChanged() { changed_ = true; }
  virtual void ClearChanged() { changed_ = false; }

  // The name of the table column at the field number, as the table's field
  // descriptor gives it; null when the number is not positive or the table
  // has no such column.
  virtual const char* ColumnName(Table& table) const;

 protected:
  // The column at the field number, for Load and Write. Null with *rc set
  // when there is none (the error is reported through the table's
  // environment) or the field has no buffer (kErrNoBuffer).
  Field* Column(Table& table, int* rc) const;

 private:
  bool changed_ = true;
};

}  // namespace quillon
