#pragma once
// The clock: today's local date in the engine's date form, the calendar
// time, and the DOS directory stamp.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace quillon {

// Today's local date as "CCYYMMDD", or the override when one is set.
std::string todayDate();
// Tests only: makes todayDate() answer `date` ("CCYYMMDD"); "" removes the
// override.
void setTodayOverride(std::string_view date);

// The current calendar time.
std::time_t currentTime();

// A DOS directory stamp, in local time:
// date = day | month << 5 | (year - 1980) << 9,
// time = seconds / 2 | minutes << 5 | hours << 11.
struct DosStamp {
  uint16_t date = 0;
  uint16_t time = 0;
  bool operator==(const DosStamp&) const = default;
};

// The stamp of a calendar time. Times before 1980 give 1980-01-01 00:00:00,
// times after 2107 give 2107-12-31 23:59:58 (the range of the words).
DosStamp dosStampOf(std::time_t t);

}  // namespace quillon
