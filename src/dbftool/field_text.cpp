/*
 * Converts between stored field contents and UTF-8 text, choosing the rule by field type. Export
 * strips the padding and fetches memo text through the field. Import checks the text against the
 * type and length, and on refusal returns false with the reason in why. Numbers pass through
 * numberText, which settles sign, zeros and decimals before it measures the width. The record
 * itself is not changed here; import leaves the new contents in stored.
 */
#include "dbftool/field_text.h"

#include "dbftool/count_text.h"
#include "dbftool/cp437_text.h"
#include "xbase/date_util.h"
#include "xbase/engine_result.h"
#include "xbase/field.h"
#include "xbase/memo_file.h"

namespace quillon {
namespace {

std::string_view trimRight(std::string_view s, std::string_view blanks = " ") {
  size_t end = s.find_last_not_of(blanks);
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

std::string_view trim(std::string_view s) {
  s = trimRight(s);
  size_t start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as the field stores it: sign, integer digits without
// leading zeros, and exactly `decimals` decimals.
bool numberText(std::string_view text, const Field& field, std::string* out,
                std::string* why) {
  size_t i = 0;
  bool negative = false;
  // A plus sign is accepted but not kept: +5 is stored as 5.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string whole, fraction;
  while (i < text.size() && isDigit(text[i])) whole.push_back(text[i++]);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) fraction.push_back(text[i++]);
  }
  // Leftover characters refuse texts such as 1e5 or 1 2. Digits on one side of the point are
  // enough, so 5. and .5 pass while a lone sign or point does not.
  if (i != text.size() || (whole.empty() && fraction.empty())) {
    *why = "not a number";
    return false;
  }
  const size_t decimals = static_cast<size_t>(field.decimals());
  if (fraction.size() > decimals) {
    // Surplus decimals may go only if they are zeros: with 2 decimals, 1.500 becomes 1.50 but
    // 1.505 is refused rather than rounded.
    if (fraction.find_first_not_of('0', decimals) != std::string::npos) {
      *why = "more decimals than the field keeps (" + std::to_string(decimals) + ")";
      return false;
    }
    fraction.resize(decimals);
  }
  fraction.resize(decimals, '0');
  size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? "0" : whole.substr(lead);
  // Avoids a negative zero: -0.00 is stored as 0.00.
  if (whole == "0" && fraction.find_first_not_of('0') == std::string::npos) negative = false;
  std::string number = (negative ? "-" : "") + whole;
  if (decimals > 0) number += "." + fraction;
  // Sign, point and padded decimals all count: in a field of length 6 with 2 decimals, -12.5
  // becomes -12.50 and fits, while -123.5 needs 7 characters.
  if (number.size() > static_cast<size_t>(field.length())) {
    *why = "number does not fit the field (" + counted(field.length(), "character") + ")";
    return false;
  }
  *out = std::string(field.length() - number.size(), ' ') + number;
  return true;
}

}  // namespace

int exportFieldText(const Field& field, std::string* out) {
  // Stays empty if the memo cannot be read, or if a logical field holds none of the known letters.
  out->clear();
  std::string_view text = field.text();
  switch (field.type()) {
    // NUL bytes at the end count as padding like spaces. The explicit length 2 is needed because a
    // view built from the literal alone would stop at the NUL.
    case 'C':
      *out = cp437ToUtf8(trimRight(text, std::string_view(" \0", 2)));
      return kEngineOk;
    case 'N':
    case 'D':
      *out = std::string(trim(text));
      return kEngineOk;
    case 'L': {
      char c = text.empty() ? ' ' : text[0];
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') {
        *out = "T";
      } else if (c == 'F' || c == 'f' || c == 'N' || c == 'n') {
        *out = "F";
      }
      return kEngineOk;
    }
    case 'M': {
      std::string memo;
      if (int rc = field.memo(&memo)) return rc;
      *out = cp437ToUtf8(memo);
      return kEngineOk;
    }
    default:
      *out = cp437ToUtf8(text);
      return kEngineOk;
  }
}

bool importFieldText(const Field& field, std::string_view text, std::string* stored,
                     std::string* why) {
  const size_t length = static_cast<size_t>(field.length());
  switch (field.type()) {
    case 'C': {
      std::string bytes;
      if (!utf8ToCp437(text, &bytes, why)) return false;
      // Trailing spaces are dropped before measuring, so they cannot make a text too long. The
      // length is that of the CP437 bytes: é is two bytes in UTF-8 but counts as one here.
      std::string_view kept = trimRight(bytes);
      if (kept.size() > length) {
        *why = "too long (" + counted(kept.size(), "character") +
               ", the field holds " +
               std::to_string(length) + ")";
        return false;
      }
      *stored = std::string(kept);
      stored->resize(length, ' ');
      return true;
    }
    case 'N': {
      std::string_view t = trim(text);
      // Empty text is stored as blanks, not as zero, and so exports as empty again.
      if (t.empty()) {
        stored->assign(length, ' ');
        return true;
      }
      return numberText(t, field, stored, why);
    }
    case 'D': {
      std::string_view t = trim(text);
      if (t.empty()) {
        stored->assign(length, ' ');
        return true;
      }
      // The length is tested first, so julianFromDtos sees only texts of 8 characters.
      if (t.size() != 8 || julianFromDtos(t) <= 0) {
        *why = "not a date (CCYYMMDD)";
        return false;
      }
      *stored = std::string(t);
      return true;
    }
    case 'L': {
      std::string_view t = trim(text);
      // Text longer than one letter, such as TRUE, becomes NUL here and falls through to the
      // refusal.
      char c = t.size() == 1 ? t[0] : '\0';
      if (t.empty()) {
        *stored = " ";
      } else if (c == 'T' || c == 't' || c == 'Y' || c == 'y') {
        *stored = "T";
      } else if (c == 'F' || c == 'f' || c == 'N' || c == 'n') {
        *stored = "F";
      } else {
        *why = "not a logical (T or F)";
        return false;
      }
      stored->resize(length, ' ');
      return true;
    }
    case 'M':
      if (!utf8ToCp437(text, stored, why)) return false;
      // Measured after conversion, so the limit applies to the CP437 bytes; stored already holds
      // the text when this refuses it.
      if (stored->size() > kMaxMemoLength) {
        *why = "memo longer than " + std::to_string(kMaxMemoLength) + " bytes";
        return false;
      }
      return true;
    default:
      *why = std::string("fields of type ") + field.storedType() + " cannot be imported";
      return false;
  }
}

}  // namespace quillon
