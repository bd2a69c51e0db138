#include "install/file_date_text.h"

#include <cstdio>
#include <ctime>

namespace quillon {

std::string fileDateText(uint16_t date, uint16_t time) {
  std::tm fields{};
  fields.tm_mday = date & 0x1F;
  fields.tm_mon = ((date >> 5) & 0x0F) - 1;
  fields.tm_year = 80 + (date >> 9);
  fields.tm_sec = 2 * (time & 0x1F);
  fields.tm_min = (time >> 5) & 0x3F;
  fields.tm_hour = time >> 11;
  // Normalised in UTC: the stamp is a wall-clock reading, and a local-time
  // normalisation would move hours that fall into a daylight-saving gap.
  const std::time_t t = timegm(&fields);
  std::tm calendar{};
  gmtime_r(&t, &calendar);

  static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n", kWeekdays[calendar.tm_wday % 7],
                kMonths[calendar.tm_mon % 12], calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
                calendar.tm_sec, calendar.tm_year + 1900);
  return text;
}

}  // namespace quillon
