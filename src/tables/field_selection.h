#pragma once
// The field selection dialog of a record list: "Available" and "Selected"
// fields side by side; choosing a row (Enter) in one list moves its field
// to the end of the other. Ok makes "Selected", in its order, the list's
// display fields; Cancel changes nothing.
//
// The fields offered are the record object's fields 1 to 24 that have a
// column name (cut to 14 characters), in field order; a keyed record
// ("KeyedDbObj") never offers field 1, its generated key. The current
// display fields start in "Selected", in display order.
//
// The record object is the one the list loads (readCurrent) from the
// table's first record in the current order, so on an empty table the
// dialog does not open and nothing changes.
//
// Layout: 14 rows by 34 columns centred on the list's parent window,
// titled "Select fields for display", double frame; the two lists 11 rows
// by 16 columns on row 1 at columns 1 and 17; "~O~k" (0) at row 12, column
// 2 and "~C~ancel" (3) at row 12, column 12. The focus starts on
// "Available".

#include <cstdint>

namespace quillon {

class DbObjectArray;

// Runs the dialog on list: 0 when confirmed (the display fields were
// replaced), 3 when cancelled or when the table has no record.
int16_t selectFields(DbObjectArray& list);

}  // namespace quillon
