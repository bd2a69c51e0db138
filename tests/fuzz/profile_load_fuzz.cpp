// Loads arbitrary bytes as a profile, saves it, loads the saved file again.
// Besides not crashing, the saved form must read back as itself wherever the
// format can hold it (no value that needs quotes while holding both quote
// characters): the lines the loader could not read included, as they stand.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "platform/file_system.h"
#include "profile/profile.h"

namespace {

using quillon::Profile;

bool formatCanHold(const Profile& p) {
  for (size_t s = 0; s < p.sectionCount(); ++s) {
    const quillon::ProfileSection* section = p.sectionAt(s);
    for (size_t l = 0; l < section->lineCount(); ++l) {
      const char* v = section->line(l)->value();
      if (!v) continue;
      const std::string_view value = v;
      if (value.find('"') != value.npos && value.find('\'') != value.npos) return false;
    }
  }
  return true;
}

void checkLookups(Profile& p) {
  for (size_t s = 0; s < p.sectionCount(); ++s) {
    quillon::ProfileSection* section = p.sectionAt(s);
    // A section under a header that could not be read is found by no name.
    if (!section->isUnread() && p.findSection(section->name()) != section) std::abort();
    size_t walked = 0;
    for (quillon::ProfileEntry* e = p.firstLine(section); e; e = p.nextLine(section, e)) {
      if (!e->key() && !e->comment()) std::abort();  // never walked
      if (e->key() && !section->isUnread() && !p.findEntry(section->name(), e->key())) {
        std::abort();
      }
      ++walked;
    }
    size_t read = 0;
    for (size_t l = 0; l < section->lineCount(); ++l) read += !section->line(l)->isUnread();
    if (walked != read) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static quillon::TemporaryDirectory dir("profile_fuzz");
  const std::string in = dir / "IN.INI";
  const std::string out = dir / "OUT.INI";
  {
    quillon::File f;
    if (f.openHost(in, quillon::OpenMode::kCreateTruncate) != 0) return 0;
    f.write(0, data, size);
  }
  Profile loaded(in.c_str());
  checkLookups(loaded);
  const std::string saved = loaded.text();
  if (loaded.save(out.c_str()) != 0) std::abort();
  Profile reloaded(out.c_str());
  checkLookups(reloaded);
  if (formatCanHold(loaded) && (reloaded.text() != saved ||
                                reloaded.unreadLines().size() != loaded.unreadLines().size())) {
    std::abort();
  }
  return 0;
}
