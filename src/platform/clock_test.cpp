/*
 * Compares the date text, the override and the DOS stamp with the C library's own local-time
 * conversion, so no time zone is assumed.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace quillon {
namespace {

TEST(Clock, TodayIsTheLocalDate) {
  std::string today = todayDate();
  ASSERT_EQ(today.size(), 8u);
  for (char c : today) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << today;
  std::time_t now = currentTime();
  std::tm local{};
  ASSERT_NE(localtime_r(&now, &local), nullptr);
  char expected[40];
  std::snprintf(expected, sizeof expected, "%04d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday);
  // Around midnight the two reads may fall on different days.
  if (today != expected) {
    EXPECT_EQ(todayDate(), expected);
  }
}

TEST(Clock, OverrideForTests) {
  setTodayOverride("19960304");
  EXPECT_EQ(todayDate(), "19960304");
  // The override is process-wide and outlives this test, so it must be removed for later tests to
  // see the real date.
  setTodayOverride("");
  EXPECT_NE(todayDate(), "19960304");
}

TEST(Clock, DosStampOfLocalTime) {
  std::tm t{};
  t.tm_year = 2107 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 59;
  // A negative value lets mktime() decide about daylight saving; a wrong fixed one could move the
  // hour away from 23.
  t.tm_isdst = -1;
  const DosStamp last = dosStampOf(std::mktime(&t));
  EXPECT_EQ(last.date, 31 | 12 << 5 | 127 << 9);
  EXPECT_EQ(last.time, 29 | 59 << 5 | 23 << 11);
  t.tm_year = 2200 - 1900;  // beyond the words: the last stamp
  EXPECT_EQ(dosStampOf(std::mktime(&t)), last);
}

}  // namespace
}  // namespace quillon
