#pragma once
// Whether an open table has the layout a record manager (or the help
// viewer) works on. Record objects bind their fields to columns by
// position, so a profile that names another kind of table (the mileage
// table under the account manager, say) would have every row read fail, or
// a value written into a column of another type. The check compares each column the manager defines with the
// table's column at that position: it must be there, with the same type
// (F counts as N). Names and widths are not compared; columns after the
// defined ones are allowed.

#include <string>

namespace quillon {

class Field4info;
class Table;

// Empty when the table has the layout; otherwise what differs first, as a
// sentence naming the table's file, for example "/d/MILES.DBF is not a
// table of this record manager: it has no column 7 (TRANS_DATE, type D)".
std::string tableLayoutMismatch(Table& table, const Field4info& fields);

}  // namespace quillon
