#pragma once
// The profile store: an INI-form file loaded whole into memory, looked up by
// section and key, walked in file order, changed entry by entry and written
// back whole, keeping the previous version as a backup.
//
// File format (one line each):
//   blank or whitespace only            ignored (not kept)
//   [ NAME ]   ; comment                starts (or returns to) section NAME
//   KEY = value   ; comment             an entry (see parseProfileLine)
//   ; comment                           a comment-only line
// Lines before the first header belong to the leading unnamed section. Lines
// are read in pieces of at most 383 characters; a longer line is handled as
// several lines. Loading stops at a header without "]" and at a line that is
// neither an entry nor a comment; what was read before stays. CR LF and LF
// line ends are both read.
//
// Saved form: a header "[NAME]" (a tab and the comment when it has one), then
// its lines: "KEY=value" (a tab and the comment when it has one) or the
// comment alone. A value is quoted when it holds whitespace or ";" or starts
// with a quote: in single quotes when it holds a double quote, else in double
// quotes. Lines end in CR LF. The leading unnamed section has no header.
//
// File names are program paths (DOS-style or POSIX, platform/dos_path.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "profile/profile_entry.h"
#include "profile/profile_section.h"

namespace quillon {

class Profile {
 public:
  // Loads `fileName`. A file that cannot be opened (or null) gives a profile
  // with no sections at all.
  explicit Profile(const char* fileName);
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  size_t sectionCount() const { return sections_.size(); }
  // REQUIRES: index < sectionCount().
  ProfileSection* sectionAt(size_t index) const { return sections_[index].get(); }

  // A null or empty name finds the leading unnamed section.
  ProfileSection* findSection(const char* name) const;
  // The first entry of the section whose key equals `key`, or null.
  ProfileEntry* findEntry(const char* section, const char* key) const;
  // The entry's value; null when the section or key is missing or the entry
  // has no value.
  const char* getValue(const char* section, const char* key) const;

  // The section's lines in file order (comment-only lines included); null
  // after the last and for a null section.
  ProfileEntry* firstLine(const ProfileSection* section) const;
  ProfileEntry* nextLine(const ProfileSection* section, const ProfileEntry* entry) const;

  // Parses `text` as an entry line and appends it to `section`; false (and
  // nothing appended) when it gives neither a key nor a comment.
  bool addLine(ProfileSection* section, const char* text);

  // Replaces the value of the section's entry `key`, or appends a new entry
  // KEY=value at the end of the section when there is none and `key` is one
  // or more key characters; then saves to `fileName` and answers save()'s
  // result. A missing section or an invalid key changes and writes nothing
  // and answers -1.
  int16_t setValue(const char* section, const char* key, const char* value,
                   const char* fileName);

  // Writes the profile to `fileName`: 0, or -60 when the new file cannot be
  // written. The previous file is kept as the backup (the name with the
  // extension of its file-name part replaced by "bak", or ".bak" appended)
  // and the new text is put in place atomically: at every moment the profile
  // holds the old or the new text under its own name. After -60 the old
  // profile is unchanged (and under the backup name too). A null `fileName`
  // writes the text to standard output, with LF line ends and no backup.
  int16_t save(const char* fileName) const;

  // The saved form with LF line ends.
  std::string text() const;

 private:
  void load(const char* fileName);
  ProfileSection* appendSection(const char* name, const char* comment);

  std::vector<std::unique_ptr<ProfileSection>> sections_;
};

}  // namespace quillon
