#pragma once
// A copy of an input stream kept in a file while it is read, so that the
// input can be read twice in fixed memory: once to check every row, once
// to append them. Standard input may be a pipe that cannot be read again.
//
// Usage:
//   InputSpool spool(directory);            // the file is made here
//   std::istream tee(spool.tee(io.in));     // read this the first time
//   ... read tee to its end ...
//   if (spool.finish() != 0) ...            // errno of a failed copy
//   std::ifstream again(spool.path(), std::ios::binary);

#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "dbftool/tool_io.h"
#include "platform/file.h"

namespace quillon {

class InputSpool {
 public:
  // Creates the spool file "input" in `directory` (which must exist);
  // error() tells whether that failed.
  explicit InputSpool(const std::string& directory);

  // A stream buffer that reads `in` and copies every byte it hands on into
  // the spool. REQUIRES: called once; `in` outlives the reading.
  std::streambuf* tee(std::istream& in);

  // Syncs the copy; 0 or the errno of the first failure of the spool.
  int finish();
  int error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  class Tee : public std::streambuf {
   public:
    Tee(InputSpool& spool, std::streambuf* source) : spool_(spool), source_(source) {}

   protected:
    int_type underflow() override;

   private:
    InputSpool& spool_;
    std::streambuf* source_;
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
  };

  void copy(const char* data, size_t count);

  std::string path_;
  File file_;
  uint64_t written_ = 0;
  int error_ = 0;
  std::unique_ptr<Tee> tee_;
};

// The temporary folder an import works in (TMPDIR chooses where) with the
// spool of its input, both removed when the workspace goes.
class ImportWorkspace {
 public:
  ImportWorkspace() = default;
  ~ImportWorkspace();
  ImportWorkspace(const ImportWorkspace&) = delete;
  ImportWorkspace& operator=(const ImportWorkspace&) = delete;

  // Makes the folder and the spool: kExitOk, or kExitFailure with the
  // reason written ("dbftool import: cannot ...").
  int open(ToolIo& io);
  // REQUIRES: open() succeeded.
  const std::string& directory() const { return directory_; }
  InputSpool& spool() { return *spool_; }

 private:
  std::string directory_;
  std::unique_ptr<InputSpool> spool_;
};

}  // namespace quillon
