/*
 * Saves the bytes a reader pulls from a stream to a file in a temporary folder, so that they can
 * be read a second time. ImportWorkspace makes the folder and then the spool in it. Reading goes
 * through the buffer from tee(), which passes each block to copy(), and finish() syncs the file
 * and returns the first error.
 */
#include "dbftool/input_spool.h"

#include <cstring>
#include <ostream>

#include "platform/file_system.h"

namespace quillon {

InputSpool::InputSpool(const std::string& directory) : path_(directory + "/input") {
  error_ = file_.openHost(path_, OpenMode::kCreateNew);
}

std::streambuf* InputSpool::tee(std::istream& in) {
  tee_ = std::make_unique<Tee>(*this, in.rdbuf());
  return tee_.get();
}

void InputSpool::copy(const char* data, size_t count) {
  // The first error sticks: later blocks are not written, but the reader still gets its data.
  if (error_ != 0) return;
  error_ = file_.write(written_, data, count);
  written_ += count;
}

int InputSpool::finish() {
  if (error_ == 0) error_ = file_.sync();
  return error_;
}

InputSpool::Tee::int_type InputSpool::Tee::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::streamsize got = source_ == nullptr ? 0 : source_->sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (got <= 0) return traits_type::eof();
  spool_.copy(buffer_.data(), static_cast<size_t>(got));
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}

ImportWorkspace::~ImportWorkspace() {
  // The spool is destroyed before the folder holding its file is removed.
  spool_.reset();
  if (!directory_.empty()) removeTree(directory_);
}

int ImportWorkspace::open(ToolIo& io) {
  if (int err = createTemporaryDirectory("dbftool-import", &directory_)) {
    // An empty name tells the destructor that there is no folder to remove.
    directory_.clear();
    io.err << "dbftool import: cannot make a folder for a copy of the input: " << std::strerror(err)
           << " (TMPDIR chooses where)\n";
    return kExitFailure;
  }
  spool_ = std::make_unique<InputSpool>(directory_);
  if (spool_->error() != 0) {
    io.err << "dbftool import: cannot keep a copy of the input in " << directory_ << ": "
           << std::strerror(spool_->error()) << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace quillon
