#pragma once
// A new file that takes the place of its target only once it is complete:
// the one way the programs write a file that others may read meanwhile
// (profiles, name lists, copies, AUTOEXEC.BAT).
//
// create() makes an empty file under a fresh, unguessable hidden name in the
// target's directory (".NAME.<random>.tmp") with O_CREAT | O_EXCL |
// O_NOFOLLOW, so nothing that someone else put under that name, a symbolic
// link least of all, is ever opened or followed; a name found taken is given
// up for another. The caller writes through write() or file(). commit()
// syncs the data, renames the file over the target and syncs the directory:
// at every moment the target holds its old or its new content, never a part.
// Until commit() succeeds the target is not touched; a file that is not
// committed is removed by discard() or the destructor.
//
// A target that is a symbolic link is written through by default: the new
// file is made beside the file the link names and replaces that one, so the
// link stays where the user keeps it. TargetLink::kReplace puts the new file
// in place of the link itself.
//
// The new file takes the permission bits of an existing target; otherwise it
// has 0666 less the umask. Results as in file.h: 0 or an errno value.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace quillon {

enum class TargetLink { kWriteThrough, kReplace };

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile() { discard(); }
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts a new file for `target` (a program path; a file already started
  // is discarded first). EISDIR when the target is a directory; the drive
  // directory of a default-mapped drive is created when missing.
  int create(std::string_view target, TargetLink link = TargetLink::kWriteThrough);
  bool isOpen() const { return file_.isOpen(); }

  // Appends `data` after what write() has written so far. REQUIRES: open.
  int write(std::string_view data);
  // The open temporary file, for positioned writes and fchmod/futimens.
  File& file() { return file_; }

  // Host paths: the file that commit() replaces, and the temporary file.
  const std::string& target() const { return target_; }
  const std::string& temporaryPath() const { return temporary_; }

  // Syncs, closes and renames the temporary file over the target. On
  // failure the temporary file is removed and the target left as it was.
  // REQUIRES: open.
  int commit();
  // Closes and removes the temporary file, if any.
  void discard();

 private:
  File file_;
  std::string target_;
  std::string temporary_;
  uint64_t written_ = 0;
};

// The host file that a new file for host path `target` replaces when it
// is written through: through a symbolic link, the file the link names; a
// dangling link, or anything that is not a link, as it is.
std::string writeThroughTarget(std::string target);

// Creates a new file under a fresh unique name in host directory
// `directory`, the name starting with "." and `stem` and ending in ".tmp",
// with O_CREAT | O_EXCL | O_NOFOLLOW; *path receives its host path. EEXIST
// only when many fresh names in a row were all taken.
int createUniqueFile(const std::string& directory, std::string_view stem, File* file,
                     std::string* path);

}  // namespace quillon
