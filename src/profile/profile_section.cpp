#include "profile/profile_section.h"


namespace quillon {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::optional<std::string> copyOrNull(const char* s) {
  if (!s || !*s) return std::nullopt;
  return std::string(s);
}

}  // namespace

bool profileNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

ProfileSection::ProfileSection(const char* name, const char* comment)
    : name_(copyOrNull(name)), comment_(copyOrNull(comment)) {}

ProfileEntry* ProfileSection::lineAfter(const ProfileEntry* entry) const {
  if (!entry) return nullptr;
  const size_t next = entry->position_ + 1;
  if (entry->position_ >= lines_.size() || lines_[entry->position_].get() != entry) return nullptr;
  return next < lines_.size() ? lines_[next].get() : nullptr;
}

ProfileEntry* ProfileSection::find(const char* key) const {
  if (!key) return nullptr;
  for (const auto& line : lines_) {
    if (line->key() && profileNamesEqual(line->key(), key)) return line.get();
  }
  return nullptr;
}

ProfileEntry* ProfileSection::append(std::unique_ptr<ProfileEntry> entry) {
  entry->position_ = lines_.size();
  lines_.push_back(std::move(entry));
  return lines_.back().get();
}

}  // namespace quillon
