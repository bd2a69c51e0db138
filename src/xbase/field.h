#pragma once
// One field (column) of an open table, read and written in the table's
// record buffer. Writes change only the buffer; the table writes the record
// when it moves, is flushed or closed.

#include <string>
#include <string_view>

#include "xbase/dbf_header.h"

namespace quillon {

class Table;

class Field {
 public:
  Field(Table& table, int index, const DbfField& info) : table_(&table), index_(index), info_(info) {}

  const std::string& name() const { return info_.name; }
  // C, N (F fields read as N), D, L or M.
  char type() const { return info_.type == 'F' ? 'N' : info_.type; }
  char storedType() const { return info_.type; }
  int length() const { return info_.length; }
  int decimals() const { return info_.decimals; }
  int number() const { return index_ + 1; }  // 1-based position

  // The field's bytes in the buffer, exactly length() of them.
  std::string_view text() const;
  // Stores `text`, cut to the length; shorter text is blank-padded on the
  // right, numbers (N, F) on the left. A memo field stores it as its memo.
  void assign(std::string_view text);
  // A number right-aligned with the field's decimals; asterisks when it does
  // not fit.
  void assignDouble(double value);
  // The value of a numeric field's text (blank is 0).
  double value() const;
  // A logical field: T, t, Y or y.
  bool isTrue() const;

  // The memo text (of the buffer's memo, pending or stored). Engine code.
  int memo(std::string* text) const;
  // Replaces the memo text; "" removes the memo. Written with the record.
  int setMemo(std::string_view text);

 private:
  Table* table_;
  int index_;
  DbfField info_;
};

}  // namespace quillon
