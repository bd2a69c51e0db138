/*
 * Checks the date conversions against fixed julian numbers and texts, and against each other. The
 * day-by-day test ties both calendar conversions together over a long range, while the text tests
 * run tables of good, blank and malformed input. Results are compared as packed numbers or
 * "CCYYMMDD" text, so that one comparison covers year, month and day.
 */
#include "xbase/date_util.h"

#include <gtest/gtest.h>

#include <string>

#include "xbase/value.h"

namespace quillon {
namespace {

// The first and last real days are among the cases, so both ends of the accepted range are tested
// from the inside.
TEST(DateUtil, JulianDaysOfKnownDates) {
  struct Case {
    int y, m, d;
    int32_t julian;
  };
  const Case cases[] = {
      {2000, 1, 1, 2451545},       {2000, 2, 29, 2451604},
      {1900, 1, 1, 2415021},       {1970, 2, 15, 2440633},
      {2099, 12, 31, 2488069},     {1, 1, 1, kFirstJulian},
      {9999, 12, 31, kLastJulian},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(julianFromYmd(c.y, c.m, c.d), c.julian) << c.y << "-" << c.m;
    int y, m, d;
    ASSERT_TRUE(ymdFromJulian(c.julian, &y, &m, &d));
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
}

// Covers each limit julianFromYmd() tests: year 0 and 10000, month 0 and 13, day 0, and days past
// the month's end. 1900 is no leap year, as it divides by 100 but not by 400.
TEST(DateUtil, DatesThatDoNotExist) {
  const int cases[][3] = {{2000, 2, 30}, {1900, 2, 29}, {2001, 2, 29},
                          {2000, 13, 1}, {2000, 0, 1},  {2000, 4, 31},
                          {0, 1, 1},     {10000, 1, 1}, {2000, 1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(julianFromYmd(c[0], c[1], c[2]), kInvalidJulian)
        << c[0] << "-" << c[1] << "-" << c[2];
  }
  // They start at 1, so the zero sum below shows that a refused julian number still clears the
  // outputs.
  int y = 1, m = 1, d = 1;
  for (int32_t j :
       {kBlankJulian, kInvalidJulian, kFirstJulian - 1, kLastJulian + 1}) {
    EXPECT_FALSE(ymdFromJulian(j, &y, &m, &d)) << j;
    EXPECT_EQ(y + m + d, 0);
  }
}

// Every day of three centuries: consecutive julian numbers, each the
// inverse of the other conversion.
TEST(DateUtil, ConversionsAgreeDayByDay) {
  int32_t expected = julianFromYmd(1899, 1, 1);
  // The range takes in 1900 and 2100, which have no leap day, and 2000, which has one.
  for (int y = 1899; y <= 2101; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= 31; ++d) {
        int32_t j = julianFromYmd(y, m, d);
        // Days such as February 30 are skipped without moving expected on, so March 1 must follow
        // directly on the last day of February. A real day refused by mistake would make the next
        // one fail.
        if (j == kInvalidJulian) continue;
        ASSERT_EQ(j, expected) << y << "-" << m << "-" << d;
        ++expected;
        int yy, mm, dd;
        ASSERT_TRUE(ymdFromJulian(j, &yy, &mm, &dd));
        ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d);
      }
    }
  }
}

TEST(DateUtil, DtosText) {
  // "2000-1-1" and " 2000022" have the right length and fail on a character that is no digit;
  // "2000022" and "200002290" fail on length alone.
  const std::pair<const char*, int32_t> cases[] = {
      {"20000229", 2451604},        {"        ", kBlankJulian},
      {"", kBlankJulian},           {"20000230", kInvalidJulian},
      {"2000022a", kInvalidJulian}, {"2000-1-1", kInvalidJulian},
      {"2000022", kInvalidJulian},  {"200002290", kInvalidJulian},
      {" 2000022", kInvalidJulian},
  };
  for (const auto& [text, julian] : cases) {
    EXPECT_EQ(julianFromDtos(text), julian) << '"' << text << '"';
  }
  char out[8];
  dtosFromJulian(2451604, out);
  // dtosFromJulian() writes no terminator, so the length has to be given.
  EXPECT_EQ(std::string(out, 8), "20000229");
  for (int32_t j : {kBlankJulian, kInvalidJulian, kLastJulian + 5}) {
    dtosFromJulian(j, out);
    EXPECT_EQ(std::string(out, 8), "        ") << j;
  }
}

TEST(DateUtil, CtodAndDtocFollowThePicture) {
  struct Case {
    const char* picture;
    int centuryBase;
    const char* text;
    const char* dtos;  // "" for the blank date, "invalid" for an invalid one
  };
  // "12319999" fails because a digit stands where the picture has a separator, and "31.12.99"
  // because "CCYY" needs four digits. "12/31/99x" reads as 1999 and then fails on the letter left
  // over. "02/30/2000" fits the picture, but there is no such day.
  const Case cases[] = {
      {"MM/DD/YY", 1900, "12/31/99", "19991231"},
      {"MM/DD/YY", 1900, "12/31/1999", "19991231"},
      {"MM/DD/YY", 1900, "02/28/2000", "20000228"},
      {"MM/DD/YY", 1900, "01/01/00", "19000101"},
      {"MM/DD/YY", 2000, "01/01/05", "20050101"},
      {"MM/DD/YY", 1900, "12-31-99", "19991231"},
      {"MM/DD/YY", 1900, "12/31/99  ", "19991231"},
      {"MM/DD/YY", 1900, "", ""},
      {"MM/DD/YY", 1900, "  /  /  ", ""},
      {"MM/DD/YY", 1900, "02/30/2000", "invalid"},
      {"MM/DD/YY", 1900, "2/3/99", "invalid"},
      {"MM/DD/YY", 1900, "13/01/99", "invalid"},
      {"MM/DD/YY", 1900, "12/31/99x", "invalid"},
      {"MM/DD/YY", 1900, "12/31", "invalid"},
      {"MM/DD/YY", 1900, "ab/cd/ef", "invalid"},
      {"MM/DD/YY", 1900, "12319999", "invalid"},
      {"DD.MM.CCYY", 1900, "31.12.1999", "19991231"},
      {"DD.MM.CCYY", 1900, "31.12.99", "invalid"},
      {"CCYYMMDD", 1900, "19991231", "19991231"},
  };
  for (const Case& c : cases) {
    DateFormat f;
    f.picture = c.picture;
    f.centuryBase = c.centuryBase;
    int32_t j = julianFromCtod(c.text, f);
    // Stays empty for the blank date, which is how the table writes it.
    std::string got;
    if (j == kInvalidJulian) {
      got = "invalid";
    } else if (j != kBlankJulian) {
      char out[8];
      dtosFromJulian(j, out);
      got.assign(out, 8);
    }
    EXPECT_EQ(got, c.dtos) << c.picture << " \"" << c.text << '"';
  }
}

TEST(DateUtil, DtocText) {
  DateFormat us;
  EXPECT_EQ(dtocFromJulian(julianFromYmd(1900, 1, 1), us), "01/01/00");
  EXPECT_EQ(dtocFromJulian(julianFromYmd(2024, 2, 29), us), "02/29/24");
  EXPECT_EQ(dtocFromJulian(kBlankJulian, us), "  /  /  ");
  EXPECT_EQ(dtocFromJulian(kInvalidJulian, us), "  /  /  ");
  DateFormat iso;
  iso.picture = "CCYY-MM-DD";
  // A year below 1000 is filled with a leading zero to the width of the picture's run.
  EXPECT_EQ(dtocFromJulian(julianFromYmd(987, 6, 5), iso), "0987-06-05");
  // What DTOC writes, CTOD reads back.
  for (int32_t j = julianFromYmd(1990, 1, 1); j < julianFromYmd(1992, 1, 1);
       j += 17) {
    EXPECT_EQ(julianFromCtod(dtocFromJulian(j, iso), iso), j);
    // The two-digit year comes back right because these dates lie in 1990 and 1991, within the
    // default century; 2000 would be written "00" and read as 1900.
    EXPECT_EQ(julianFromCtod(dtocFromJulian(j, us), us), j);
  }
}

}  // namespace
}  // namespace quillon
