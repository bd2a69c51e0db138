#pragma once
// The stream buffer dbftool writes its standard output through: 64 KiB
// handed to write(2), whole (short writes and interrupts are carried on),
// keeping the errno of the first write that fails, so that a full disk or
// /dev/full is reported with its reason rather than passing unseen. After
// a failure nothing more is written and the stream goes bad.

#include <streambuf>
#include <vector>

namespace quillon {

class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  ~FdOutputBuffer() override;
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

  // The errno of the first failed write, 0 while none failed.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;

 private:
  bool drain();

  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace quillon
