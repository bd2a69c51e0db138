#include "profile/report_profile_error.h"

#include <new>
#include <string>

#include "profile/profile_error.h"
#include "tui/message_box.h"
#include "tui/screen.h"

namespace quillon {

void reportProfileError(const char* file, const char* section, const char* entry,
                        const char* reason) {
  std::string text;
  try {
    text = profileErrorText(file, section, entry, reason);
  } catch (const std::bad_alloc&) {
    return;  // without memory the report is skipped
  }
  messageBox(runningScreen(), text.c_str(), "Profile Error", buttons::Ok);
}

}  // namespace quillon
