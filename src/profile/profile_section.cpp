/*
 * Keeps a section's lines in file order and walks or searches them. append() gives each entry its
 * index as its position, and lineAfter() relies on that to go on from an entry without searching
 * for it.
 */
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

std::unique_ptr<ProfileSection> ProfileSection::unreadHeader(std::string_view header) {
  auto section = std::make_unique<ProfileSection>(nullptr, nullptr);
  section->unreadHeader_ = std::string(header);
  return section;
}

ProfileEntry* ProfileSection::firstLine() const {
  for (const auto& line : lines_) {
    if (!line->isUnread()) return line.get();
  }
  return nullptr;
}

ProfileEntry* ProfileSection::lineAfter(const ProfileEntry* entry) const {
  if (!entry) return nullptr;
  // An entry of another section has a position too, so the index alone proves nothing: the pointer
  // stored there has to be this very entry.
  if (entry->position_ >= lines_.size() || lines_[entry->position_].get() != entry) return nullptr;
  for (size_t next = entry->position_ + 1; next < lines_.size(); ++next) {
    if (!lines_[next]->isUnread()) return lines_[next].get();
  }
  return nullptr;
}

ProfileEntry* ProfileSection::find(const char* key) const {
  if (!key) return nullptr;
  for (const auto& line : lines_) {
    if (line->key() && equalsIgnoringCase(line->key(), key)) return line.get();
  }
  return nullptr;
}

ProfileEntry* ProfileSection::append(std::unique_ptr<ProfileEntry> entry) {
  // Taken before the push, when the size is still the index the entry will get.
  entry->position_ = lines_.size();
  lines_.push_back(std::move(entry));
  return lines_.back().get();
}

}  // namespace quillon
