#pragma once
// An expression's value as one line of text for "dbftool eval":
//   character  the bytes as UTF-8, trailing blanks kept; control codes
//              and the backslash escaped (\n, \r, \t, \\, \xNN), so that
//              a memo's line breaks stay on its record's line
//   numeric    a field's number as stored, without blanks; a computed one
//              with up to 15 significant digits ("24.5", "-3")
//   date       CCYYMMDD, "" for the blank date
//   logical    T or F

#include <string>
#include <string_view>

#include "xbase/value.h"

namespace quillon {

std::string valueText(const Value& value);

// Code page 437 bytes as UTF-8 with control codes and the backslash
// escaped as above.
std::string escapedText(std::string_view bytes);

}  // namespace quillon
