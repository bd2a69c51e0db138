#include "install/file_date_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace quillon {
namespace {

constexpr uint16_t dosDate(int year, int month, int day) {
  return static_cast<uint16_t>(day | month << 5 | (year - 1980) << 9);
}
constexpr uint16_t dosTime(int hours, int minutes, int seconds) {
  return static_cast<uint16_t>(seconds / 2 | minutes << 5 | hours << 11);
}

struct DateCase {
  uint16_t date;
  uint16_t time;
  const char* expected;
};

const DateCase kCases[] = {
    {dosDate(1996, 3, 4), dosTime(16, 20, 8), "Mon Mar  4 16:20:08 1996\n"},
    {dosDate(1996, 3, 5), dosTime(9, 30, 0), "Tue Mar  5 09:30:00 1996\n"},
    {dosDate(1996, 3, 15), dosTime(0, 0, 59), "Fri Mar 15 00:00:58 1996\n"},  // 2-second steps
    {dosDate(1980, 1, 1), 0, "Tue Jan  1 00:00:00 1980\n"},
    {dosDate(2000, 2, 29), dosTime(23, 59, 58), "Tue Feb 29 23:59:58 2000\n"},
    {dosDate(2107, 12, 31), dosTime(23, 59, 58), "Sat Dec 31 23:59:58 2107\n"},
    // Fields out of range carry over as in a calendar normalisation.
    {0, 0, "Fri Nov 30 00:00:00 1979\n"},                                  // day 0 of month 0
    {dosDate(1996, 13, 1), 0, "Wed Jan  1 00:00:00 1997\n"},               // month 13
    {dosDate(2000, 2, 29), dosTime(24, 0, 0), "Wed Mar  1 00:00:00 2000\n"},  // hour 24
    {dosDate(1999, 2, 31), dosTime(0, 60, 62), "Wed Mar  3 01:01:02 1999\n"},  // Feb 31, minute 60
};

TEST(FileDateText, FormatsAndNormalisesDosStamps) {
  for (const DateCase& c : kCases) {
    const std::string text = fileDateText(c.date, c.time);
    EXPECT_EQ(text, c.expected) << "date " << c.date << " time " << c.time;
    EXPECT_EQ(text.size(), 25u);
  }
}

TEST(FileDateText, IgnoresTheTimeZone) {
  // A stamp is a wall-clock reading: the zone (and its daylight-saving
  // gaps) must not move it. 02:30 on this day does not exist in New York.
  const char* old = getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  const std::string text = fileDateText(dosDate(2021, 3, 14), dosTime(2, 30, 0));
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
  EXPECT_EQ(text, "Sun Mar 14 02:30:00 2021\n");
}

}  // namespace
}  // namespace quillon
