/*
 * Shows profile troubles in a message box over the running screen. Each public function hands a
 * lambda that builds its text to one shared helper, which shows the result.
 */
#include "profile/report_profile_error.h"

#include <new>
#include <string>

#include "profile/profile.h"
#include "profile/profile_error.h"
#include "tui/message_box.h"
#include "tui/screen.h"

namespace quillon {

namespace {

// Without memory for the text the report is skipped.
template <typename MakeText>
void showReport(MakeText makeText) {
  std::string text;
  try {
    // The lambda runs inside the try, so an allocation that fails while the text is built is
    // caught here and not left to the callers.
    text = makeText();
  } catch (const std::bad_alloc&) {
    return;
  }
  // An empty text means there is nothing to tell, as for a profile whose lines were all read.
  if (text.empty()) return;
  messageBox(runningScreen(), text.c_str(), "Profile Error", buttons::Ok);
}

}  // namespace

void reportProfileError(const char* file, const char* section, const char* entry,
                        const char* reason) {
  showReport([&] { return profileErrorText(file, section, entry, reason); });
}

void reportUnreadProfileLines(const Profile& profile, const char* file) {
  showReport([&] { return unreadLinesText(file, profile.unreadLines()); });
}

void reportProfileSaveError(const Profile& profile, const char* file) {
  showReport([&] {
    return profileSaveErrorText(file, profile.saveError(), profile.readError() != 0);
  });
}

}  // namespace quillon
