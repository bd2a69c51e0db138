#pragma once
// A section of a profile: its name (null for the leading unnamed section), the
// comment after its header, and its lines in file order.
//
// A section whose header the loader could not read keeps that header as it
// stands (unreadHeader) and has no name; no lookup finds it, and its lines
// are kept only to be written back.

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
  // A section under a header line that could not be read, kept as it stands.
  static std::unique_ptr<ProfileSection> unreadHeader(std::string_view header);

  const char* name() const { return name_ ? name_->c_str() : nullptr; }
  const char* comment() const { return comment_ ? comment_->c_str() : nullptr; }
  bool isUnread() const { return unreadHeader_.has_value(); }
  std::string_view unreadHeaderText() const {
    return unreadHeader_ ? std::string_view(*unreadHeader_) : "";
  }

  // Every line, unread ones included (for writing the section back).
  size_t lineCount() const { return lines_.size(); }
  // REQUIRES: index < lineCount().
  ProfileEntry* line(size_t index) const { return lines_[index].get(); }
  // The first line that is not an unread one; null when there is none.
  ProfileEntry* firstLine() const;
  // The next line after `entry` that is not an unread one: null after the
  // last or when `entry` is not one of this section's lines.
  ProfileEntry* lineAfter(const ProfileEntry* entry) const;

  // The first line whose key equals `key`; null when none (or key is null).
  ProfileEntry* find(const char* key) const;

  // Appends a line at the end; answers it.
  ProfileEntry* append(std::unique_ptr<ProfileEntry> entry);

 private:
  std::optional<std::string> name_;
  std::optional<std::string> comment_;
  std::optional<std::string> unreadHeader_;
  std::vector<std::unique_ptr<ProfileEntry>> lines_;
};

}  // namespace quillon
