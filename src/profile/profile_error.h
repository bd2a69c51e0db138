#pragma once
// The report of a defective profile: which file, section and entry, and what
// is wrong ("Missing section", "Null entry").

#include <string>

namespace quillon {

// The report's text:
//   File="<file>", Section="<section>", Entry="<entry>", <reason>
// Null texts count as empty.
std::string profileErrorText(const char* file, const char* section, const char* entry,
                             const char* reason);

}  // namespace quillon
