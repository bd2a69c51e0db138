/*
 * Opens one table for a command, in place or through a temporary copy, and keeps the engine's
 * error hook for as long as the session lives. open() probes the unclean mark and the lock before
 * the engine touches the table, since those answers choose between refusal, openCopy and a direct
 * open. A non-empty copyDirectory_ then tells displayPath and the destructor that a copy is in
 * play.
 */
#include "dbftool/table_session.h"

#include <cstring>
#include <ostream>

#include "platform/file_system.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

TableSession::TableSession(ToolIo& io) : io_(&io) {
  previousHook_ = setErrorHook([this](CODE4*, int code, const char* d1, const char* d2,
                                      const char* d3) {
    std::string text;
    // Null and empty details are skipped: "open", null and "T.DBF" with code -60 give "open: T.DBF
    // (error -60)".
    for (const char* d : {d1, d2, d3}) {
      if (d == nullptr || *d == '\0') continue;
      if (!text.empty()) text += ": ";
      text += d;
    }
    text += " (error " + std::to_string(code) + ")";
    lastError_ = text;
    if (!quiet_) io_->err << "dbftool: " << text << "\n";
  });
}

TableSession::~TableSession() {
  // Closing comes first, while the hook can still report a failed write and the copy's folder
  // still exists.
  close();
  setErrorHook(std::move(previousHook_));
  if (!copyDirectory_.empty()) removeTree(copyDirectory_);
}

int TableSession::open(std::string_view path, Access access, bool autoOpen) {
  env_.setAutoOpen(autoOpen);
  files_ = findTableFiles(path);
  const std::string& host = files_.table;
  if (isFile(host)) {
    unclean_ = tableMarkedUnclean(host);
    if (tableInUse(host)) {
      if (access != Access::kRead) {
        io_->err << "dbftool: " << host
                 << ": in use by another program; close it there first\n";
        return kExitFailure;
      }
      io_->err << "dbftool: note: " << host
               << " is in use by another program; reading a copy taken now\n";
      // Files copied while another program writes may disagree, so the copy is marked unclean to
      // have its indexes rebuilt from its records.
      return openCopy(true);
    }
    if (unclean_ && access == Access::kCheck) {
      io_->err << "dbftool: note: " << host
               << " was not closed cleanly; checking its indexes as they stand on a copy"
                  " (opening it rebuilds them)\n";
      return openCopy(false);
    }
  }
  table_ = env_.open(host);
  if (table_ == nullptr) return kExitFailure;
  // Without autoOpen the group was not opened, so there is no rebuild to announce.
  if (unclean_ && autoOpen) {
    io_->err << "dbftool: note: " << host
             << " was not closed cleanly; its indexes have been rebuilt\n";
  }
  return kExitOk;
}

int TableSession::openCopy(bool unclean) {
  if (int err = createTemporaryDirectory("dbftool", &copyDirectory_)) {
    io_->err << "dbftool: cannot create a folder for a copy of the table: "
             << std::strerror(err) << "\n";
    return kExitFailure;
  }
  std::string copy, failed;
  if (int err = snapshotTable(files_, copyDirectory_, unclean, &copy, &failed)) {
    io_->err << "dbftool: cannot copy " << failed << ": " << std::strerror(err) << "\n";
    return kExitFailure;
  }
  table_ = env_.open(copy);
  return table_ == nullptr ? kExitFailure : kExitOk;
}

std::string TableSession::displayPath(std::string_view path) const {
  std::string p(path);
  // With a copy in /tmp/x of /data/T.DBF, "/tmp/x/T.DBF" becomes "/data/T.DBF"; the + 1 below
  // drops the slash after the folder.
  if (!copyDirectory_.empty() && p.compare(0, copyDirectory_.size(), copyDirectory_) == 0) {
    size_t slash = files_.table.rfind('/');
    std::string name = p.substr(copyDirectory_.size() + 1);
    return slash == std::string::npos ? name : files_.table.substr(0, slash + 1) + name;
  }
  return p;
}

int TableSession::close() {
  if (table_ == nullptr) return kExitOk;
  int rc = env_.close(table_);
  // Cleared even when the close failed, so that the destructor does not close the table twice.
  table_ = nullptr;
  return rc == kEngineOk ? kExitOk : kExitFailure;
}

}  // namespace quillon
