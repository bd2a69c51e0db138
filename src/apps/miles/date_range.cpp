/*
 * Turns a pair of dates into a query expression and back. AskDateRange fills in missing defaults,
 * runs the dialog and appends what DateRangeExpression writes; SavedDateRange reads such an
 * expression again by matching it, character by character, against a template.
 */
#include "apps/miles/date_range.h"

#include <cstdio>

#include "apps/miles/date_range_dialog.h"
#include "platform/clock.h"
#include "profile/profile_entry.h"
#include "tui/modal_dialog.h"

namespace quillon {

namespace {
// The saved form, a blank for each digit of the two dates.
constexpr std::string_view kSavedForm = "DATE>=STOD(\"        \").AND.DATE<=STOD(\"        \")";
constexpr size_t kDateLength = 8;
}  // namespace

bool SavedDateRange(std::string_view query, std::string* begin, std::string* end) {
  std::string text;
  for (char c : query) {
    if (!isProfileSpace(c)) text += c;
  }
  // White space is gone by now, so a query with blank dates has 33 characters instead of 49 and
  // fails here.
  if (text.size() != kSavedForm.size()) return false;
  std::string dates;
  for (size_t i = 0; i < text.size(); ++i) {
    if (kSavedForm[i] != ' ') {
      if (text[i] != kSavedForm[i]) return false;
    } else if (text[i] < '0' || text[i] > '9') {
      return false;
    } else {
      dates += text[i];
    }
  }
  // At this point dates holds 16 digits, such as 1999010119991231, and is cut after the eighth.
  // Nothing is stored before the whole text has matched.
  if (begin != nullptr) *begin = dates.substr(0, kDateLength);
  if (end != nullptr) *end = dates.substr(kDateLength);
  return true;
}

std::string DateRangeExpression(std::string_view field, std::string_view begin,
                                std::string_view end) {
  std::string f(field), b(begin), e(end);
  char text[160];
  std::snprintf(text, sizeof text, "%s>=STOD(\"%s\").AND.%s<=STOD(\"%s\")", f.c_str(), b.c_str(),
                f.c_str(), e.c_str());
  return text;
}

int16_t AskDateRange(WinContainer* owner, std::string_view field, const char* begin,
                     const char* end, std::string* out) {
  const std::string first = begin != nullptr ? begin : kFirstRangeDate;
  const std::string last = end != nullptr ? end : todayDate();
  DateRangeDialog dialog(owner, first, last);
  const int16_t result = dialog.run();
  // The range is added to the text already there, so a caller can put another condition and
  // ".AND." in front.
  if (result == cmd::Ok && out != nullptr) {
    *out += DateRangeExpression(field, dialog.begin(), dialog.end());
  }
  return result;
}

}  // namespace quillon
