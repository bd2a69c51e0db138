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
// Lines before the first header belong to the leading unnamed section. CR
// LF and LF line ends are both read; a Ctrl-Z ends the text. A UTF-8
// byte-order mark (EF BB BF) at the start of the file is skipped, and
// saves write it back.
//
// Lines are read whole, however long (the program writes values of any
// length). A line the store cannot read (neither an entry, a comment nor a
// header; a header without "]"; a line holding a NUL byte) is not used but
// kept as it stands, in its place, and loading goes on after it; so are
// the bytes after a Ctrl-Z that ends the text early. A header that cannot
// be read starts a section that no lookup finds, so that its lines are not
// taken for the section before it. Each such line is listed in
// unreadLines().
//
// Saved form: the byte-order mark when the file had one; a header "[NAME]"
// (a tab and the comment when it has one), then its lines: "KEY=value" (a
// tab and the comment when it has one) or the comment alone. A value is
// quoted when it holds whitespace or ";" or starts with a quote: in single
// quotes when it holds a double quote, else in double quotes. Lines not
// read are written as they stand, and the bytes kept after a Ctrl-Z last.
// Lines end in CR LF. The leading unnamed section has no header.
//
// File names are program paths (DOS-style or POSIX, platform/dos_path.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_entry.h"
#include "profile/profile_section.h"

namespace quillon {

// A line the loader could not read (line numbers from 1).
struct UnreadProfileLine {
  enum class Why : uint8_t {
    kNotALine,      // neither an entry, a comment nor a section header
    kNoBracket,     // a section header without "]"
    kNulByte,       // holds a NUL byte
    kEndMark,       // a Ctrl-Z ends the text here, with more after it
  };
  int line;
  Why why;
  bool header;  // it starts a section (whose lines are not used either)
};

class Profile {
 public:
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // UTF-8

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
  //
  // Also -60, with nothing written: a file marked read-only (EACCES), and a
  // profile whose file could not be read to its end (the read error), whose
  // save would lose the part not read.
  int16_t save(const char* fileName) const;

  // The saved form with LF line ends, the byte-order mark included (the
  // bytes kept after a Ctrl-Z excepted).
  std::string text() const;

  // The lines the loader could not read, in file order.
  const std::vector<UnreadProfileLine>& unreadLines() const { return unread_; }
  // 0, or the errno of the read error that cut loading short.
  int readError() const { return readError_; }
  // 0 when the last save succeeded (or there was none), else its errno.
  int saveError() const { return saveError_; }

 private:
  void load(const char* fileName);
  // Takes one line as read (its line end removed); `current` is the section
  // it goes to, and moves on with a header.
  void takeLine(std::string_view line, int number, ProfileSection*& current);
  void keepUnread(std::string_view line, int number, UnreadProfileLine::Why why,
                  ProfileSection*& current);
  ProfileSection* appendSection(const char* name, const char* comment);

  std::vector<std::unique_ptr<ProfileSection>> sections_;
  std::vector<UnreadProfileLine> unread_;
  std::string afterEndMark_;  // from a Ctrl-Z that ends the text early, to the end
  bool byteOrderMark_ = false;  // the file began with one
  int readError_ = 0;
  mutable int saveError_ = 0;
};

}  // namespace quillon
