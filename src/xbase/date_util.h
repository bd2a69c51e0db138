#pragma once
// Calendar dates as the expression language and the files use them: julian
// day numbers (proleptic Gregorian; 2000-01-01 is 2451545), "CCYYMMDD" text
// as date fields and date keys hold it, and the picture-driven text of
// CTOD()/DTOC() ("MM/DD/YY" by default).
//
// Julian 0 is the blank date, -1 an invalid one (see value.h). Real dates
// run from 0001-01-01 to 9999-12-31.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

inline constexpr int32_t kFirstJulian = 1721426;  // 0001-01-01
inline constexpr int32_t kLastJulian = 5373484;   // 9999-12-31

// The julian day of a calendar date, or kInvalidJulian when there is no such
// date (month 13, February 30, year 0 ...).
int32_t julianFromYmd(int year, int month, int day);
// The calendar date of a real julian day. Returns false (and sets all three
// to 0) for the blank date, invalid dates and days outside the range.
bool ymdFromJulian(int32_t julian, int* year, int* month, int* day);

// "CCYYMMDD" (as a date field holds it) to julian: 8 blanks or "" give the
// blank date, anything that is not a real date gives kInvalidJulian.
int32_t julianFromDtos(std::string_view text);
// The 8 bytes of "CCYYMMDD" for a julian day; blanks for blank and invalid
// dates. REQUIRES: out has room for 8 bytes.
void dtosFromJulian(int32_t julian, char* out);

// How CTOD() and DTOC() read and write dates.
struct DateFormat {
  // A picture of 'M', 'D', 'Y' and 'C' letters and literal separators: "MM"
  // month, "DD" day, "YY" two-digit year, "CCYY" four-digit year. Other
  // characters are written as they stand and match any non-digit on input.
  std::string picture = "MM/DD/YY";
  // A two-digit year yy is read as centuryBase + yy (so 1900..1999 by
  // default); a four-digit year in the input is always taken as it stands.
  int centuryBase = 1900;
};

// DTOC(): the date in the picture; a blank or invalid date gives the
// picture with every letter a blank ("  /  /  ").
std::string dtocFromJulian(int32_t julian, const DateFormat& format);
// CTOD(): text that is empty or holds only blanks and separators is the
// blank date; text that does not match the picture with a real date is
// kInvalidJulian. Each part needs exactly its digits ("2/3/99" is invalid);
// where the picture has a two-digit year, four digits are read as the full
// year.
int32_t julianFromCtod(std::string_view text, const DateFormat& format);

}  // namespace quillon
