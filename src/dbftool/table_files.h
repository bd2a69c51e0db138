#pragma once
// The files that make up a table on disk, found as the engine finds them:
// the table (".DBF" added to a name without extension), its memo and group
// files named after it with the case of its own extension, and the index
// files the group lists beside it. Names are looked up without regard to
// case (platform/dos_path.h).

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct TableFiles {
  std::string table;  // host path
  std::string memo;   // "" when there is none
  std::string group;  // "" when there is none
  // Names as the group lists them, and the host path of each one's file.
  std::vector<std::string> tagNames;
  std::vector<std::string> tagFiles;
};

// The host path of the table file for a program path.
std::string tableHostPath(std::string_view programPath);
// The companion file with `extension` (given in capitals) of a table.
std::string companionPath(const std::string& tableHost, std::string_view extension);

// Finds the files of the table at `programPath`. A group name that points
// outside the table's folder is listed with an empty file path.
TableFiles findTableFiles(std::string_view programPath);

// Whether another program holds the table file's exclusive lock.
bool tableInUse(const std::string& tableHost);
// Whether the header carries the unclean-close mark (false when unreadable).
bool tableMarkedUnclean(const std::string& tableHost);

// Copies the table's files into `directory` under their own names: the
// table first, then the memo file, then the group and index files, so that
// the copy of a table another program is writing points only at memo text
// that was there before it. `unclean` sets or clears the unclean-close mark
// of the copy: set, the engine rebuilds the copy's indexes from its records
// when it opens them. *copy receives the copied table's host path. 0, or
// the errno of the failed copy with the file named in *why.
int snapshotTable(const TableFiles& files, const std::string& directory, bool unclean,
                  std::string* copy, std::string* why);

}  // namespace quillon
