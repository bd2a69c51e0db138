#pragma once
// File operations on host paths used exactly as they stand: no DOS mapping,
// no case-insensitive lookup. The building blocks of the file services of
// this folder; each mutating one asks the fault hook of file.h first.
// Results: 0 or the errno value of the failure.

#include <string>

namespace quillon {

// The directory part of a host path ("." when there is none, "/" for a file
// in the root) and its file-name part.
std::string hostDirectoryOf(const std::string& host);
std::string hostFileNameOf(const std::string& host);

// rename(2): an existing `to` is replaced atomically.
int renameHostReplacing(const std::string& from, const std::string& to);
// Renames without ever replacing: EEXIST when `to` exists. renameat2 with
// RENAME_NOREPLACE, or link and unlink where the file system lacks it.
int renameHostNoReplace(const std::string& from, const std::string& to);
// unlink(2); a symbolic link is removed, never followed.
int removeHost(const std::string& host);
// fsync of a directory, so a rename in it survives a crash. Failures are not
// reported: the data itself is already synced.
void syncHostDirectory(const std::string& directory);

}  // namespace quillon
