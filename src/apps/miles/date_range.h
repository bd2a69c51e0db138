#pragma once
// The date range of the mileage log: the list's record selection and the
// summary's period are both a range of trip dates, written as
//
//   DATE>=STOD("19990101").AND.DATE<=STOD("19991231")
//
// which is also the form in which the list's range is saved ("QUERY").

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

class WinContainer;

// The begin date when none is known.
inline constexpr char kFirstRangeDate[] = "19900101";

// The dates of a saved query in the form above: all white space removed,
// it must be the 49 characters of the form with 8 digits in each date's
// place. False (the outputs untouched) for any other query.
bool SavedDateRange(std::string_view query, std::string* begin, std::string* end);

// The expression for the dates "CCYYMMDD" on field.
std::string DateRangeExpression(std::string_view field, std::string_view begin,
                                std::string_view end);

// Asks for the range (DateRangeDialog over owner) starting from begin and
// end (null: 19900101 and today). On Ok (0) the expression on field is
// appended to *out. Answers the dialog's result.
int16_t AskDateRange(WinContainer* owner, std::string_view field, const char* begin,
                     const char* end, std::string* out);

}  // namespace quillon
