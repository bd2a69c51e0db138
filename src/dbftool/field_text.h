#pragma once
// A field's value as CSV text (UTF-8), and CSV text as the bytes a field
// stores.
//
//   C  without trailing blanks (and trailing NULs some writers pad with)
//   N  the number as stored, without blanks; "" when blank
//   D  CCYYMMDD; "" for the blank date
//   L  T or F (Y and N read as T and F); "" when the field is blank or "?"
//   M  the memo's text
//
// Import is strict, so that nothing is silently changed: a character value
// longer than the field (trailing blanks apart) is refused, and so is a
// number with more digits than the field holds or more decimals than it
// keeps (1.50 fits N8.2, 1.505 does not), a date that is not a real
// CCYYMMDD date, and a logical other than T, F, Y, N (either case) or "".

#include <string>
#include <string_view>

namespace quillon {

class Field;

// The header of the column that marks deleted records (T or F) when they
// are exported too. No field can have this name; import reads it back.
inline constexpr std::string_view kDeletedColumn = "DELETED()";

// The current record's value of `field`. Engine codes (a memo that cannot
// be read is reported by the engine and answered here).
int exportFieldText(const Field& field, std::string* out);

// What the field must store for the CSV text `text`: for a memo its text,
// otherwise exactly field.length() bytes for Field::assign(). False with
// the reason in *why when the text does not fit the field.
bool importFieldText(const Field& field, std::string_view text, std::string* stored,
                     std::string* why);

}  // namespace quillon
