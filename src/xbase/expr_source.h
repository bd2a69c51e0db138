#pragma once
// What an expression sees of a table: its fields and its current record.
// The engine's table implements it; the expression code knows nothing else
// of tables, so it can be tested on a small in-memory source.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

class ExprSource {
 public:
  virtual ~ExprSource() = default;

  // Field lookup by name, without regard to case; -1 when there is none.
  // Field indexes are 0-based.
  virtual int fieldIndex(std::string_view name) const = 0;
  virtual int fieldCount() const = 0;
  // 'C', 'N' (also for F fields), 'D', 'L' or 'M'.
  virtual char fieldType(int index) const = 0;
  virtual int fieldLength(int index) const = 0;
  virtual int fieldDecimals(int index) const = 0;

  // The current record's bytes of the field, exactly as stored (length =
  // fieldLength). REQUIRES: 0 <= index < fieldCount().
  virtual std::string_view fieldBytes(int index) const = 0;
  // Text of a memo field of the current record ("" when it has none).
  // 0, or an engine code when the memo cannot be read (*text is then "");
  // evaluation then fails with that code.
  virtual int memoText(int index, std::string* text) const = 0;

  virtual int32_t recordNumber() const = 0;
  virtual int32_t recordCount() const = 0;
  virtual bool deleted() const = 0;

  // The table's alias, and another open table by alias (ALIAS->FIELD), or
  // null. Aliases compare without regard to case.
  virtual std::string_view alias() const = 0;
  virtual const ExprSource* findAlias(std::string_view alias) const = 0;
};

}  // namespace quillon
