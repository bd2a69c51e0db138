#pragma once
// File queries and whole-file operations on program paths (see dos_path.h).
//
// Results as in file.h: 0 on success or the errno value of the failure.
// Every operation goes through the fault hook of file.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace quillon {

// An ordinary file / a directory of that name exists (symbolic links are
// followed). The name is the one found by the case-insensitive lookup.
bool isFile(std::string_view path);
bool isDirectory(std::string_view path);
// An existing file marked read-only, as DOS knew it: no write permission
// bit set at all, or none that lets this process write it. Programs that
// rewrite a file whole (renaming a new one over it) ask first, so that
// such a file is left alone.
bool isReadOnlyFile(std::string_view path);

int fileSize(std::string_view path, uint64_t* bytes);

// The DOS stamp (clock.h) of a file's modification time.
int fileStamp(std::string_view path, DosStamp* stamp);

// Makes sure the directory of the drive a DOS-style path names exists, so
// that files can be made on that drive: a drive that no QUILLON_DRIVE_X maps
// gets its default directory ($XDG_DATA_HOME/quillon/drive_x) created, with
// any missing parents, when it is first needed. 0 for a path without a drive
// letter or when the directory is there. A drive that QUILLON_DRIVE_X maps
// to anything but a directory is never created: ENOTDIR. *problem (when
// given) then receives a sentence naming the variable or the directory that
// could not be made. The file services that create files or directories
// call this themselves.
int ensureDriveDirectory(std::string_view path, std::string* problem = nullptr);

// One directory level; EEXIST when anything of that name exists.
int createDirectory(std::string_view path);
// Deletes a file (not a directory).
int removeFile(std::string_view path);

// Renames `from` to `to`, failing with EEXIST when `to` exists (it is never
// replaced). Uses renameat2(RENAME_NOREPLACE), or link and unlink where the
// file system lacks it.
int renameNoReplace(std::string_view from, std::string_view to);
// Renames `from` to `to`, atomically replacing an existing `to`.
int renameReplace(std::string_view from, std::string_view to);
// A second name `to` for the file `from` (hard link); EEXIST when it exists.
// A symbolic link `from` is followed: `to` names the file it points to.
int linkFile(std::string_view from, std::string_view to);

// Copies `source` to the file `target`, replacing it, keeping the source's
// modification time and permission bits. The data goes to an AtomicFile
// (atomic_file.h) beside the target first and is renamed into place, so
// `target` is never seen half written; a symbolic link under the target's
// name is replaced, not followed. No shell is involved.
int copyFile(std::string_view source, std::string_view target);
// copyFile() into `directory` under the source's own file name.
int copyToDirectory(std::string_view source, std::string_view directory);

// Replaces the whole content of `path` with `data` through an AtomicFile
// (atomic_file.h): writes a new file under a fresh name in the same
// directory, syncs it, renames it into place and syncs the directory. A crash or failure at any moment leaves the old or the new file
// under `path`, never a truncated one; on failure the temporary file is
// removed and the old file is untouched. An existing file keeps its
// permission bits; a symbolic link is kept and its target rewritten.
int rewriteFile(std::string_view path, std::string_view data);

// The whole content of a file.
int readFile(std::string_view path, std::string* data);
// The same, "" when the file cannot be read.
std::string fileContent(std::string_view path);

// A new, empty directory under $TMPDIR (or /tmp) whose name starts with
// `prefix`; *path receives its host path.
int createTemporaryDirectory(std::string_view prefix, std::string* path);
// Deletes a directory tree (or a file) at a host path; symbolic links are
// removed, never followed. Not subject to the fault hook.
int removeTree(const std::string& hostPath);

// A temporary directory for the lifetime of the object (tests).
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(std::string_view prefix = "quillon") {
    createTemporaryDirectory(prefix, &path_);
  }
  ~TemporaryDirectory() {
    if (!path_.empty()) removeTree(path_);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  // Host path of the directory ("" when it could not be created).
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

}  // namespace quillon
