// Profile::text() and Profile::save(): the saved form and the safe rewrite.

#include <cerrno>
#include <cstdio>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "profile/profile.h"

namespace quillon {
namespace {

constexpr int16_t kCannotCreate = -60;

// The quote a saved value needs, or 0. Whitespace, ";" and a leading quote
// would otherwise end or change the value when it is read back.
char quoteFor(std::string_view value) {
  bool needed = !value.empty() && (value.front() == '"' || value.front() == '\'');
  for (char c : value) {
    if (c == ';' || isProfileSpace(c)) needed = true;
  }
  if (!needed) return 0;
  return value.find('"') != std::string_view::npos ? '\'' : '"';
}

void appendEntry(std::string& out, const ProfileEntry& entry) {
  if (entry.isUnread()) {
    out += entry.unreadText();
    out += '\n';
    return;
  }
  if (entry.isCommentOnly()) {
    if (entry.comment()) {
      out += entry.comment();
      out += '\n';
    }
    return;
  }
  const std::string_view value = entry.value() ? entry.value() : "";
  const char quote = quoteFor(value);
  out += entry.key();
  out += '=';
  if (quote) out += quote;
  out += value;
  if (quote) out += quote;
  if (entry.comment()) {
    out += '\t';
    out += entry.comment();
  }
  out += '\n';
}

// Keeps the current profile under the backup name: a second name for the same
// file (or a copy where links are not possible), so the profile itself stays
// under its own name all the time.
void keepBackup(const char* fileName) {
  const std::string backup = replaceExtension(fileName, "bak");
  if (hostPath(backup) == hostPath(fileName)) return;  // the profile is named *.bak
  removeFile(backup);
  if (!isFile(fileName)) return;
  if (linkFile(fileName, backup) != 0) copyFile(fileName, backup);
}

}  // namespace

std::string Profile::text() const {
  std::string out(byteOrderMark_ ? kByteOrderMark : "");
  for (const auto& section : sections_) {
    if (section->isUnread()) {
      out += section->unreadHeaderText();
      out += '\n';
    } else if (section->name()) {
      out += '[';
      out += section->name();
      out += ']';
      if (section->comment()) {
        out += '\t';
        out += section->comment();
      }
      out += '\n';
    }
    for (size_t i = 0; i < section->lineCount(); ++i) appendEntry(out, *section->line(i));
  }
  // A line not read that begins with the mark's bytes, after blank lines a
  // save leaves out, would be taken for a mark when read again: a blank
  // line keeps it a line.
  if (!byteOrderMark_ && out.starts_with(kByteOrderMark)) out.insert(0, "\n");
  return out;
}

int16_t Profile::save(const char* fileName) const {
  // What was not read cannot be written back: the file keeps it.
  saveError_ = readError_;
  if (saveError_ == 0 && fileName && isReadOnlyFile(fileName)) saveError_ = EACCES;
  if (saveError_ != 0) return kCannotCreate;
  if (!fileName) {
    const std::string saved = text() + afterEndMark_;
    const bool ok = std::fwrite(saved.data(), 1, saved.size(), stdout) == saved.size() &&
                    std::fflush(stdout) == 0;
    saveError_ = ok ? 0 : EIO;
    return ok ? 0 : kCannotCreate;
  }
  keepBackup(fileName);
  saveError_ = rewriteFile(fileName, toDosText(text()) + afterEndMark_);
  return saveError_ == 0 ? 0 : kCannotCreate;
}

}  // namespace quillon
