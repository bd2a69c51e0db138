/*
 * Loads a profile into a list of sections and serves lookups and changes on it. Loading hands each
 * line to takeLine, which switches the current section at a header, appends an entry to it, or
 * passes the line to keepUnread. The current section is a reference parameter through these calls,
 * so a header met in one line decides where the next lines go. Lookups go through findSection, and
 * setValue changes the entry in memory before it saves.
 */
#include "profile/profile.h"

#include <limits>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/text_file.h"

namespace quillon {
namespace {

// Guards keys that would not read back: "A B" saved as "A B=v" is no entry to the parser, which
// wants "=" after the first run of key characters.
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
  // The unnamed section comes first, so lines before a header have a place to go and current is
  // not null. It is added only once the file is open, which leaves a profile that failed to open
  // without sections.
  ProfileSection* current = appendSection(nullptr, nullptr);
  std::string line;
  int number = 0;
  bool lineEnded = true;
  // Whole lines, however long: a piece of a line is no line of its own.
  while (reader.readLine(&line, std::numeric_limits<size_t>::max())) {
    ++number;
    // The last line may lack its line end; the flag is needed after the loop to number the end
    // mark.
    lineEnded = !line.empty() && line.back() == '\n';
    if (lineEnded) line.pop_back();
    // Editors that save UTF-8 may begin the file with a byte-order mark: it
    // is no part of the first line, and saves write it back.
    if (number == 1 && line.starts_with(kByteOrderMark)) {
      line.erase(0, kByteOrderMark.size());
      byteOrderMark_ = true;
    }
    takeLine(line, number, current);
  }
  readError_ = reader.error();
  if (!reader.stoppedAtEndMark()) return;
  std::string rest;
  if (int e = reader.readFromEndMark(&rest)) {
    readError_ = e;
  } else if (rest.size() > 1) {
    // A Ctrl-Z alone at the end, as DOS editors wrote it, is simply the end.
    afterEndMark_ = std::move(rest);
    unread_.push_back({lineEnded ? number + 1 : number, UnreadProfileLine::Why::kEndMark, false});
  }
}

void Profile::takeLine(std::string_view line, int number, ProfileSection*& current) {
  using Why = UnreadProfileLine::Why;
  // Tested before anything else, because names, keys and values are handled as C strings and would
  // be cut at the NUL.
  if (line.find('\0') != std::string_view::npos) return keepUnread(line, number, Why::kNulByte, current);
  const std::string_view text = trimProfileSpace(line);
  if (text.empty()) return;
  if (text.front() == '[') {
    const size_t close = text.find(']', 1);
    if (close == std::string_view::npos) return keepUnread(line, number, Why::kNoBracket, current);
    const std::string name(trimProfileSpace(text.substr(1, close - 1)));
    // A repeated header returns to the section already there, and its own comment is dropped. "[]"
    // has an empty name, so it leads back to the unnamed section.
    if (ProfileSection* existing = findSection(name.c_str())) {
      current = existing;
      return;
    }
    // Text after the bracket that does not start with ";" is not kept.
    std::string_view rest = trimProfileSpace(text.substr(close + 1));
    const std::string comment = (!rest.empty() && rest.front() == ';') ? std::string(rest) : "";
    current = appendSection(name.c_str(), comment.c_str());
    return;
  }
  ProfileEntry entry = parseProfileLine(text);
  // "=v ;c" is kept for its comment, while "=v" has neither key nor comment and goes to the unread
  // lines.
  if (!entry.key() && !entry.comment()) return keepUnread(line, number, Why::kNotALine, current);
  current->append(std::make_unique<ProfileEntry>(std::move(entry)));
}

void Profile::keepUnread(std::string_view line, int number, UnreadProfileLine::Why why,
                         ProfileSection*& current) {
  // A line that looks like a header starts a section of its own, so that the
  // lines under it are not taken for the section before.
  const std::string_view text = trimProfileSpace(line);
  const bool header = !text.empty() && text.front() == '[';
  if (header) {
    sections_.push_back(ProfileSection::unreadHeader(line));
    current = sections_.back().get();
  } else {
    current->append(std::make_unique<ProfileEntry>(ProfileEntry::unreadLine(line)));
  }
  unread_.push_back({number, why, header});
}

ProfileSection* Profile::appendSection(const char* name, const char* comment) {
  sections_.push_back(std::make_unique<ProfileSection>(name, comment));
  // The vector owns the sections through pointers, so this address stays valid when the vector
  // grows.
  return sections_.back().get();
}

ProfileSection* Profile::findSection(const char* name) const {
  const bool unnamed = !name || !*name;
  for (const auto& section : sections_) {
    // Sections with an unreadable header are passed over, so a search for the unnamed section
    // cannot end in one.
    if (section->isUnread()) continue;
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
  return section ? section->firstLine() : nullptr;
}

ProfileEntry* Profile::nextLine(const ProfileSection* section, const ProfileEntry* entry) const {
  return section ? section->lineAfter(entry) : nullptr;
}

// Unlike takeLine, this does not trim the text: " KEY=v" with a leading blank is refused.
bool Profile::addLine(ProfileSection* section, const char* text) {
  if (!section || !text) return false;
  ProfileEntry entry = parseProfileLine(text);
  if (!entry.key() && !entry.comment()) return false;
  section->append(std::make_unique<ProfileEntry>(std::move(entry)));
  return true;
}

// The section must exist, as none is created here. The change stays in memory even when save
// reports a failure.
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
