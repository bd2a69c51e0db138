/*
 * Binds a value held in memory to a table column by its position. Store passes a changed value to
 * the derived class's Write and clears the flag on success, so a failed write stays pending for
 * the next Store. Column finds the table column that Load and Write work on, or sets a code that
 * they can return.
 */
#include "data/data_field.h"

#include <string>

#include "data/data_result.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

DataField::DataField(int16_t groupNumber, int16_t fieldNumber, bool readOnly)
    : AbsDatField(readOnly, groupNumber, fieldNumber) {}

bool DataField::isA(std::string_view name) const {
  return name == "DataField" || AbsDatField::isA(name);
}

int16_t DataField::elementId() const {
  // Group 2, field 5 gives 2 * 80 + 5 + 200 = 365.
  return static_cast<int16_t>(groupNumber() * 80 + fieldNumber() + 200);
}

bool DataField::query(int16_t kind) const { return kind == fieldquery::HasValue; }

int16_t DataField::InputLength() const {
  TemplateRef t = templateRef();
  return t ? t->size() : Length();
}

int DataField::Store(Table& table) {
  if (!IsChanged()) return 0;
  int rc = Write(table);
  if (rc == 0) ClearChanged();
  return rc;
}

const char* DataField::ColumnName(Table& table) const {
  if (fieldNumber() <= 0) return nullptr;
  Field* column = table.field(fieldNumber());
  return column ? column->name().c_str() : nullptr;
}

Field* DataField::Column(Table& table, int* rc) const {
  // The column is looked up before the buffer test, so a wrong field number is reported even for a
  // field without a buffer.
  Field* column = table.field(fieldNumber());
  if (column == nullptr) {
    const std::string number = std::to_string(fieldNumber());
    *rc = table.environment().error(kErrFieldName, "The table has no column at field number",
                                    number.c_str(), table.path().c_str());
    return nullptr;
  }
  if (!HasBuffer()) {
    *rc = kErrNoBuffer;
    return nullptr;
  }
  return column;
}

}  // namespace quillon
