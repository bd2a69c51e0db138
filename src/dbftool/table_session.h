#pragma once
// One table opened for a dbftool command, and the engine environment it is
// opened in. While the session lives, the engine's errors are written to
// the command's error stream ("dbftool: <what>: <file>: <detail>").
//
// How the table is opened depends on what the command does with it:
//   kWrite  exclusively, as the application opens it; refused while another
//           program has the table open.
//   kRead   the same, but while another program has the table open the
//           command reads a copy taken at that moment (its indexes rebuilt
//           from the copied records), with a note on the error stream.
//   kCheck  the indexes exactly as they stand on disk: a table marked as not
//           closed cleanly is checked on a copy with the mark cleared, since
//           opening it would rebuild its indexes first; refused while another
//           program has it open (its files lag behind that program's work).
// Nothing is ever written to the files of a table read through a copy.

#include <memory>
#include <string>
#include <string_view>

#include "dbftool/table_files.h"
#include "dbftool/tool_io.h"
#include "xbase/code4.h"

namespace quillon {

class Table;

class TableSession {
 public:
  enum class Access { kWrite, kRead, kCheck };

  explicit TableSession(ToolIo& io);
  ~TableSession();  // closes the table, removes a copy
  TableSession(const TableSession&) = delete;
  TableSession& operator=(const TableSession&) = delete;

  // Opens the table at the program path `path`. With `autoOpen` false the
  // group file is not opened (the command opens index files itself).
  // Returns kExitOk, or kExitFailure with the reason written.
  int open(std::string_view path, Access access, bool autoOpen = true);

  // REQUIRES: open() succeeded.
  Table& table() { return *table_; }
  CODE4& env() { return env_; }
  // The files of the table as found on disk (the originals, not a copy).
  const TableFiles& files() const { return files_; }
  // A path of the opened files as the user knows it: a copy's file is
  // shown under the original's folder.
  std::string displayPath(std::string_view path) const;
  bool readingCopy() const { return !copyDirectory_.empty(); }
  // The table carried the unclean-close mark when it was opened.
  bool wasUnclean() const { return unclean_; }

  // While quiet, engine errors are only kept in lastError().
  void setQuiet(bool quiet) { quiet_ = quiet; }
  const std::string& lastError() const { return lastError_; }

  // Writes what is pending and closes the table: kExitOk or kExitFailure.
  int close();

 private:
  int openCopy(bool unclean);

  ToolIo* io_;
  CODE4 env_;
  ErrorHook previousHook_;
  Table* table_ = nullptr;
  TableFiles files_;
  std::string copyDirectory_;
  bool unclean_ = false;
  bool quiet_ = false;
  std::string lastError_;
};

}  // namespace quillon
