#pragma once
// The date text of a DOS directory stamp, as the replace question shows it:
// 24 characters and a line feed, "Mon Mar  4 16:20:08 1996\n" (English
// weekday and month, the day of month in two columns with a leading blank).
//
// The stamp's fields (day = date bits 0-4, month = bits 5-8, year = 1980 +
// bits 9-15; seconds = 2 x time bits 0-4, minutes = bits 5-10, hours =
// bits 11-15) are normalised as a calendar time, so out-of-range fields
// carry over (day 0 is the last day of the month before, month 13 the
// January after, hour 24 the next day) and the weekday is the true one.
// Independent of the time zone and the locale.

#include <cstdint>
#include <string>

namespace quillon {

std::string fileDateText(uint16_t date, uint16_t time);

}  // namespace quillon
