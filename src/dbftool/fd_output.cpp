/*
 * Collects stream output in one fixed buffer and passes it to the descriptor when the buffer is
 * full, on a flush and at destruction. These paths share drain, whose recorded error makes them
 * fail from then on.
 */
#include "dbftool/fd_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillon {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd), buffer_(64 * 1024) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() { drain(); }

bool FdOutputBuffer::drain() {
  const char* at = pbase();
  size_t left = static_cast<size_t>(pptr() - pbase());
  while (left > 0 && error_ == 0) {
    ssize_t n = ::write(fd_, at, left);
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, so EIO is recorded to keep error_ nonzero.
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      break;
    }
    at += n;
    left -= static_cast<size_t>(n);
  }
  // Empties the buffer after a failure too, dropping the unwritten bytes.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  // An eof argument asks only for a flush; not_eof gives a result that does not read as failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FdOutputBuffer::sync() { return drain() ? 0 : -1; }

std::streamsize FdOutputBuffer::xsputn(const char* data, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (error_ != 0) return done;
    std::streamsize room = epptr() - pptr();
    if (room == 0) {
      if (!drain()) return done;
      continue;
    }
    std::streamsize n = std::min(room, count - done);
    std::memcpy(pptr(), data + done, static_cast<size_t>(n));
    pbump(static_cast<int>(n));
    done += n;
  }
  return done;
}

}  // namespace quillon
