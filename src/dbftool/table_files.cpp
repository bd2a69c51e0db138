/*
 * Resolves a program path to the host files of one table, probes that table's lock and unclean
 * mark, and copies the set to another folder. findTableFiles works outward from the table path:
 * memo and group come from swapping the extension, index files from the names inside the group.
 * snapshotTable takes the resulting TableFiles, so it copies what was found at that time and does
 * not search again.
 */
#include "dbftool/table_files.h"

#include <cerrno>
#include <cstdint>

#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "xbase/dbf_header.h"
#include "xbase/group_file.h"

namespace quillon {
namespace {

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first letter after the last dot decides: "data/t.dbf" counts as lower case, "data/t.Dbf"
// does not. A dot in a folder name, as in "a.b/T", is ignored.
bool lowerCaseExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
         dot + 1 < path.size() && path[dot + 1] >= 'a' && path[dot + 1] <= 'z';
}

}  // namespace

std::string tableHostPath(std::string_view programPath) {
  std::string p = mapDosPath(programPath);
  size_t slash = p.rfind('/');
  // The dot is looked for after the last slash, so "my.dir/CHCKBK" still gains ".DBF".
  if (p.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) p += ".DBF";
  return hostPath(p);
}

std::string companionPath(const std::string& tableHost, std::string_view extension) {
  std::string ext(extension);
  if (lowerCaseExtension(tableHost)) {
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return hostPath(replaceExtension(tableHost, ext));
}

TableFiles findTableFiles(std::string_view programPath) {
  TableFiles files;
  files.table = tableHostPath(programPath);
  if (std::string memo = companionPath(files.table, "DBT"); isFile(memo)) files.memo = memo;
  std::string group = companionPath(files.table, "CGP");
  if (!isFile(group)) return files;
  files.group = group;
  // The group's extension has three letters, so this tests its first: 'c' passes, 'C' does not.
  bool lower = group.size() > 3 && group[group.size() - 3] >= 'a';
  for (const std::string& name : parseGroupFile(fileContent(group))) {
    files.tagNames.push_back(name);
    bool outside = name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..";
    // An outside name still pushes an entry, which keeps tagFiles[i] the file of tagNames[i].
    files.tagFiles.push_back(outside ? "" : hostPath(tagFilePath(group, name, lower)));
  }
  return files;
}

bool tableInUse(const std::string& tableHost) {
  File f;
  if (f.openHost(tableHost, OpenMode::kRead) != 0) return false;
  // Trying the lock is the test. Any other error, like a failed open above, reads as not in use
  // and is left for the real open to report.
  return f.lockExclusive() == EWOULDBLOCK;
}

bool tableMarkedUnclean(const std::string& tableHost) {
  File f;
  uint8_t prefix[32];
  size_t got = 0;
  if (f.openHost(tableHost, OpenMode::kRead) != 0 || f.read(0, prefix, sizeof prefix, &got) != 0 ||
      got != sizeof prefix) {
    return false;
  }
  return prefix[kDbfDirtyOffset] != 0;
}

int snapshotTable(const TableFiles& files, const std::string& directory, bool unclean,
                  std::string* copy, std::string* why) {
  auto copyOne = [&](const std::string& from) {
    int err = copyFile(from, directory + "/" + baseName(from));
    if (err != 0) *why = from;
    return err;
  };
  *copy = directory + "/" + baseName(files.table);
  if (int err = copyOne(files.table)) return err;
  File table;
  // The mark is written either way, so the copy's state depends on `unclean` and not on what the
  // original carried.
  uint8_t mark = unclean ? 1 : 0;
  if (int err = table.openHost(*copy, OpenMode::kReadWrite)) return *why = *copy, err;
  if (int err = table.write(kDbfDirtyOffset, &mark, 1)) return *why = *copy, err;
  if (int err = table.close()) return *why = *copy, err;
  if (!files.memo.empty()) {
    if (int err = copyOne(files.memo)) return err;
  }
  if (files.group.empty()) return 0;
  if (int err = copyOne(files.group)) return err;
  for (const std::string& tag : files.tagFiles) {
    // A missing index file, or one outside the folder, is left for the open
    // of the copy to report.
    if (tag.empty() || !isFile(tag)) continue;
    if (int err = copyOne(tag)) return err;
  }
  return 0;
}

}  // namespace quillon
