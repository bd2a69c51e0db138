#include "profile/profile_error.h"

namespace quillon {

std::string profileErrorText(const char* file, const char* section, const char* entry,
                             const char* reason) {
  auto text = [](const char* s) { return s ? s : ""; };
  std::string out = "File=\"";
  out += text(file);
  out += "\", Section=\"";
  out += text(section);
  out += "\", Entry=\"";
  out += text(entry);
  out += "\", ";
  out += text(reason);
  return out;
}

}  // namespace quillon
