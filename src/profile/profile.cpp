#include "profile/profile.h"

#include <string_view>

#include "platform/dos_path.h"
#include "platform/text_file.h"

namespace quillon {
namespace {

// The read buffer of the format: 384 bytes, so 383 characters a piece.
constexpr size_t kPieceChars = 383;

bool isValidKey(const char* key) {
  if (!key || !*key) return false;
  for (const char* p = key; *p; ++p) {
    if (!isProfileKeyChar(*p)) return false;
  }
  return true;
}

}  // namespace

Profile::Profile(const char* fileName) { load(fileName); }

void Profile::load(const char* fileName) {
  if (!fileName) return;
  TextReader reader;
  if (reader.open(fileName) != 0) return;
  ProfileSection* current = appendSection(nullptr, nullptr);
  std::string piece;
  while (reader.readLine(&piece, kPieceChars)) {
    // The text of a line ends at a NUL byte, as in a C string.
    std::string_view line = std::string_view(piece).substr(0, piece.find('\0'));
    line = trimProfileSpace(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      const size_t close = line.find(']', 1);
      if (close == std::string_view::npos) return;
      const std::string name(trimProfileSpace(line.substr(1, close - 1)));
      if (ProfileSection* existing = findSection(name.c_str())) {
        current = existing;
        continue;
      }
      std::string_view rest = trimProfileSpace(line.substr(close + 1));
      const std::string comment = (!rest.empty() && rest.front() == ';') ? std::string(rest) : "";
      current = appendSection(name.c_str(), comment.c_str());
      continue;
    }
    ProfileEntry entry = parseProfileLine(line);
    if (!entry.key() && !entry.comment()) return;
    current->append(std::make_unique<ProfileEntry>(std::move(entry)));
  }
}

ProfileSection* Profile::appendSection(const char* name, const char* comment) {
  sections_.push_back(std::make_unique<ProfileSection>(name, comment));
  return sections_.back().get();
}

ProfileSection* Profile::findSection(const char* name) const {
  const bool unnamed = !name || !*name;
  for (const auto& section : sections_) {
    if (unnamed ? !section->name()
                : section->name() && equalsIgnoringCase(section->name(), name)) {
      return section.get();
    }
  }
  return nullptr;
}

ProfileEntry* Profile::findEntry(const char* section, const char* key) const {
  const ProfileSection* s = findSection(section);
  return s ? s->find(key) : nullptr;
}

const char* Profile::getValue(const char* section, const char* key) const {
  const ProfileEntry* e = findEntry(section, key);
  return e ? e->value() : nullptr;
}

ProfileEntry* Profile::firstLine(const ProfileSection* section) const {
  return section && section->lineCount() > 0 ? section->line(0) : nullptr;
}

ProfileEntry* Profile::nextLine(const ProfileSection* section, const ProfileEntry* entry) const {
  return section ? section->lineAfter(entry) : nullptr;
}

bool Profile::addLine(ProfileSection* section, const char* text) {
  if (!section || !text) return false;
  ProfileEntry entry = parseProfileLine(text);
  if (!entry.key() && !entry.comment()) return false;
  section->append(std::make_unique<ProfileEntry>(std::move(entry)));
  return true;
}

int16_t Profile::setValue(const char* section, const char* key, const char* value,
                          const char* fileName) {
  ProfileSection* s = findSection(section);
  if (!s) return -1;
  if (ProfileEntry* e = s->find(key)) {
    e->setValue(value);
  } else if (isValidKey(key)) {
    s->append(std::make_unique<ProfileEntry>(key, value, nullptr));
  } else {
    return -1;
  }
  return save(fileName);
}

}  // namespace quillon
