#pragma once
// A section of a profile: its name (null for the leading unnamed section), the
// comment after its header, and its lines in file order.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_entry.h"

namespace quillon {

// Section and key names compare with equalsIgnoringCase (platform/dos_path.h):
// A-Z and a-z match, every other byte compares exactly.
class ProfileSection {
 public:
  // Copies of the texts given; null or "" stores null.
  ProfileSection(const char* name, const char* comment);

  const char* name() const { return name_ ? name_->c_str() : nullptr; }
  const char* comment() const { return comment_ ? comment_->c_str() : nullptr; }

  size_t lineCount() const { return lines_.size(); }
  // REQUIRES: index < lineCount().
  ProfileEntry* line(size_t index) const { return lines_[index].get(); }
  // The line after `entry`, null after the last or when `entry` is not one of
  // this section's lines.
  ProfileEntry* lineAfter(const ProfileEntry* entry) const;

  // The first line whose key equals `key`; null when none (or key is null).
  ProfileEntry* find(const char* key) const;

  // Appends a line at the end; answers it.
  ProfileEntry* append(std::unique_ptr<ProfileEntry> entry);

 private:
  std::optional<std::string> name_;
  std::optional<std::string> comment_;
  std::vector<std::unique_ptr<ProfileEntry>> lines_;
};

}  // namespace quillon
