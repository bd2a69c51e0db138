/*
 * Converts dates between year, month and day, julian day numbers, 8-byte "CCYYMMDD" text and
 * picture text, with the julian number in the middle of each path. The text readers check the
 * shape of their input and leave the calendar check to julianFromYmd(). The blank and invalid
 * values lie outside the real range, so ymdFromJulian() refuses both and the writers put blanks
 * for them.
 */
#include "xbase/date_util.h"

#include <cstring>

#include "xbase/value.h"

namespace quillon {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// REQUIRES: m in 1..12, as it indexes the table; julianFromYmd() tests the month before it calls
// this.
int daysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30,
                                    31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `n` digits at text[*pos]; false when they are not digits.
bool readDigits(std::string_view text, size_t* pos, int n, int* value) {
  // *pos and *value change only after all n digits have been read, so julianFromCtod() can try for
  // more digits and carry on when there are none.
  if (*pos + n > text.size()) return false;
  int v = 0;
  for (int i = 0; i < n; ++i) {
    char c = text[*pos + i];
    if (!isDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  *pos += n;
  *value = v;
  return true;
}

bool isPictureLetter(char c) {
  return c == 'M' || c == 'D' || c == 'Y' || c == 'C';
}

// The end of the run of picture letters at pic[i]: a run of one letter, or
// C and Y together, which make the year.
size_t pictureRunEnd(const std::string& pic, size_t i) {
  const char c = pic[i];
  // In "CCYYMMDD" the run from 0 ends at 4, as C and Y count as one, and the run from 4 ends at 6.
  const bool year = c == 'C' || c == 'Y';
  size_t j = i;
  while (j < pic.size() &&
         (year ? (pic[j] == 'C' || pic[j] == 'Y') : pic[j] == c)) {
    ++j;
  }
  return j;
}

// Fills from the right, so short values get leading zeros (987 in 4 places is "0987") and excess
// high digits are dropped. REQUIRES: value not negative, n at most 8, the size of buf.
void putDigits(std::string* out, int value, int n) {
  char buf[8];
  for (int i = n - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out->append(buf, n);
}

}  // namespace

int32_t julianFromYmd(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > daysInMonth(year, month)) {
    return kInvalidJulian;
  }
  // Years are counted from March, which puts the leap day last. For 2000-01-01, a = 1, y = 6799
  // and m = 10, and the sum is 1 + 306 + 2481635 + 1699 - 67 + 16 - 32045 = 2451545.
  int a = (14 - month) / 12;
  int y = year + 4800 - a;
  int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

bool ymdFromJulian(int32_t julian, int* year, int* month, int* day) {
  if (julian < kFirstJulian || julian > kLastJulian) {
    *year = *month = *day = 0;
    return false;
  }
  // Undoes julianFromYmd() by taking off centuries (b), years (d) and March-based months (m). For
  // 2451545, b = 67, d = 99, e = 306 and m = 10, which gives day 1, month 1, year 6700 + 99 - 4800
  // + 1 = 2000.
  int a = julian + 32044;
  int b = (4 * a + 3) / 146097;
  int c = a - 146097 * b / 4;
  int d = (4 * c + 3) / 1461;
  int e = c - 1461 * d / 4;
  int m = (5 * e + 2) / 153;
  *day = e - (153 * m + 2) / 5 + 1;
  *month = m + 3 - 12 * (m / 10);
  *year = 100 * b + d - 4800 + m / 10;
  return true;
}

int32_t julianFromDtos(std::string_view text) {
  bool blank = true;
  for (char c : text) blank = blank && c == ' ';
  // Comes before the length test, so blanks of any length, or none, are the blank date.
  if (blank) return kBlankJulian;
  size_t pos = 0;
  int y, m, d;
  if (text.size() != 8 || !readDigits(text, &pos, 4, &y) ||
      !readDigits(text, &pos, 2, &m) || !readDigits(text, &pos, 2, &d)) {
    return kInvalidJulian;
  }
  return julianFromYmd(y, m, d);
}

void dtosFromJulian(int32_t julian, char* out) {
  int y, m, d;
  if (!ymdFromJulian(julian, &y, &m, &d)) {
    std::memset(out, ' ', 8);
    return;
  }
  std::string s;
  putDigits(&s, y, 4);
  putDigits(&s, m, 2);
  putDigits(&s, d, 2);
  std::memcpy(out, s.data(), 8);
}

std::string dtocFromJulian(int32_t julian, const DateFormat& format) {
  const std::string& pic = format.picture;
  int y, m, d;
  bool real = ymdFromJulian(julian, &y, &m, &d);
  std::string out;
  out.reserve(pic.size());
  for (size_t i = 0; i < pic.size();) {
    char c = pic[i];
    if (!isPictureLetter(c)) {
      out.push_back(c);
      ++i;
      continue;
    }
    bool yearRun = c == 'C' || c == 'Y';
    size_t j = pictureRunEnd(pic, i);
    int n = static_cast<int>(j - i);
    if (!real) {
      out.append(n, ' ');
    } else {
      int v = yearRun ? y : (c == 'M' ? m : d);
      int mod = 1;
      // Keeps the low n digits: for "YY" mod is 100 and 1999 gives 99. The limit of 8 keeps mod
      // within int and n within the buffer of putDigits(); a longer run is filled with blanks to
      // its width.
      for (int k = 0; k < n && k < 8; ++k) mod *= 10;
      putDigits(&out, v % mod, n < 8 ? n : 8);
      if (n > 8) out.append(n - 8, ' ');
    }
    i = j;
  }
  return out;
}

int32_t julianFromCtod(std::string_view text, const DateFormat& format) {
  // No digits: blanks and separators (DTOC of a blank date, or nothing at
  // all) are the blank date; letters are not a date.
  bool anyDigit = false;
  bool anyLetter = false;
  for (char c : text) {
    anyDigit = anyDigit || isDigit(c);
    anyLetter = anyLetter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  if (!anyDigit) return anyLetter ? kInvalidJulian : kBlankJulian;
  const std::string& pic = format.picture;
  size_t pos = 0;
  int y = -1, m = -1, d = -1;
  for (size_t i = 0; i < pic.size();) {
    char c = pic[i];
    if (!isPictureLetter(c)) {
      // One separator takes exactly one non-digit, whichever it is, so "12-31-99" fits "MM/DD/YY".
      if (pos >= text.size() || isDigit(text[pos])) return kInvalidJulian;
      ++pos;
      ++i;
      continue;
    }
    bool yearRun = c == 'C' || c == 'Y';
    size_t j = pictureRunEnd(pic, i);
    int n = static_cast<int>(j - i);
    if (n > 4) return kInvalidJulian;
    int v;
    if (!readDigits(text, &pos, n, &v)) return kInvalidJulian;
    if (yearRun) {
      if (n == 2) {
        int more;
        size_t p2 = pos;
        // Tried on a copy of pos: "1999" gives 19, then 99, so 1999; "99" finds no more digits and
        // becomes centuryBase + 99.
        if (readDigits(text, &p2, 2, &more)) {
          v = v * 100 + more;  // four digits where two were expected
          pos = p2;
        } else {
          v += format.centuryBase;
        }
      }
      y = v;
    } else if (c == 'M') {
      m = v;
    } else {
      d = v;
    }
    i = j;
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  // A part still at -1 had no letters in the picture, so such a picture gives no date.
  if (pos != text.size() || y < 0 || m < 0 || d < 0) return kInvalidJulian;
  return julianFromYmd(y, m, d);
}

}  // namespace quillon
