/*
 * Checks an open table against a record manager's field definitions, by position and type, and
 * describes the first difference; an empty result means that they agree. Differing names or widths
 * and extra columns at the end are not reported.
 */
#include "shell/table_layout.h"

#include "xbase/field.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

// F (floating) columns are read as N.
char columnType(char type) { return type == 'F' ? 'N' : type; }

}  // namespace

std::string tableLayoutMismatch(Table& table, const Field4info& fields) {
  const std::string opening = table.path() + " is not a table of this record manager: ";
  int number = 0;
  for (const FieldDefinition& wanted : fields.fields()) {
    ++number;
    const std::string expected = wanted.name + " of type " + columnType(wanted.type);
    // Columns are numbered from 1; null means the table has fewer columns than the definition.
    const Field* column = table.field(number);
    if (column == nullptr) {
      return opening + "it has no column " + std::to_string(number) + " (" + wanted.name +
             ", type " + columnType(wanted.type) + ")";
    }
    if (column->type() != columnType(wanted.type)) {
      return opening + "its column " + std::to_string(number) + " is " + column->name() +
             " of type " + column->type() + ", not " + expected;
    }
  }
  return {};
}

}  // namespace quillon
