#include "dbftool/input_spool.h"

namespace quillon {

InputSpool::InputSpool(const std::string& directory) : path_(directory + "/input") {
  error_ = file_.openHost(path_, OpenMode::kCreateNew);
}

std::streambuf* InputSpool::tee(std::istream& in) {
  tee_ = std::make_unique<Tee>(*this, in.rdbuf());
  return tee_.get();
}

void InputSpool::copy(const char* data, size_t count) {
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

}  // namespace quillon
