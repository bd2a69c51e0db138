#pragma once
// fillFromRecord: writes a record's values into the field placeholders a
// print script left on a page.
//
// For field numbers 1, 2, ... as long as the record object has a field of
// that number: the field's column name (a field without one is passed
// over) is matched, without regard to letter case, against the field of
// every placeholder whose alias matches alias the same way. A match gets
// the field's text (at most 80 characters), formatted through the field's
// input template when the template is narrower than 80 (up to the last
// character given: EntryTemplate::formatFilled), and rendered into
// the placeholder (PrintItem::render). Placeholders that match nothing
// stay empty.
//
// REQUIRES: the record object is bound to its table (the column names come
// from there).

namespace quillon {

class DbObject;
class PrintPage;

void fillFromRecord(PrintPage& page, const DbObject& record, const char* alias);

}  // namespace quillon
