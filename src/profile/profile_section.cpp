#include "profile/profile_section.h"

#include "platform/dos_path.h"


namespace quillon {
namespace {

std::optional<std::string> copyOrNull(const char* s) {
  if (!s || !*s) return std::nullopt;
  return std::string(s);
}

}  // namespace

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
    if (line->key() && equalsIgnoringCase(line->key(), key)) return line.get();
  }
  return nullptr;
}

ProfileEntry* ProfileSection::append(std::unique_ptr<ProfileEntry> entry) {
  entry->position_ = lines_.size();
  lines_.push_back(std::move(entry));
  return lines_.back().get();
}

}  // namespace quillon
