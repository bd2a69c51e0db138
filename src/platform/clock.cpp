/*
 * Supplies the engine's dates from one time source. todayDate() formats currentTime() unless an
 * override is stored, while dosStampOf() packs whatever time the caller passes and ignores the
 * override.
 */
#include "platform/clock.h"

#include <cstdio>

namespace quillon {
namespace {

std::string todayOverride;

}  // namespace

std::string todayDate() {
  if (!todayOverride.empty()) return todayOverride;
  std::time_t now = currentTime();
  std::tm local{};
  if (!localtime_r(&now, &local)) return "19800101";
  // Three ints of at most 11 characters each and the terminator need 34 bytes, so the text is
  // never cut.
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

void setTodayOverride(std::string_view date) { todayOverride = date; }

std::time_t currentTime() { return std::time(nullptr); }

DosStamp dosStampOf(std::time_t t) {
  std::tm local{};
  if (!localtime_r(&t, &local) || local.tm_year < 80) {
    return DosStamp{static_cast<uint16_t>(1 | 1 << 5), 0};
  }
  // tm_year counts from 1900: 2107 is 207, and 207 - 80 = 127 is the most the seven year bits
  // hold.
  if (local.tm_year > 207) {
    return DosStamp{static_cast<uint16_t>(31 | 12 << 5 | 127 << 9),
                    static_cast<uint16_t>(29 | 59 << 5 | 23 << 11)};
  }
  DosStamp stamp;
  stamp.date = static_cast<uint16_t>(local.tm_mday | (local.tm_mon + 1) << 5 |
                                     (local.tm_year - 80) << 9);
  // tm_sec may be 60 in a leap second; the word holds at most 29 (58 s).
  const int halfSeconds = local.tm_sec / 2 > 29 ? 29 : local.tm_sec / 2;
  stamp.time = static_cast<uint16_t>(halfSeconds | local.tm_min << 5 | local.tm_hour << 11);
  return stamp;
}

}  // namespace quillon
