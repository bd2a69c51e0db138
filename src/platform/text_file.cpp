/*
 * Reads DOS text through a buffer that fill() extends by up to 64 KiB at a time, and writes it
 * through another that flush() empties into a file put in place by commit(). While the reader has
 * text left, offset_ is the file position just past its buffer and pos_ indexes the next byte to
 * hand out. The writer holds on to its first error: text written after it is dropped and finish()
 * skips the commit.
 */
#include "platform/text_file.h"

#include <cerrno>

namespace quillon {
namespace {

constexpr size_t kChunk = 1 << 16;
constexpr char kCtrlZ = 0x1A;

}  // namespace

int TextReader::open(std::string_view path) {
  buffer_.clear();
  pos_ = 0;
  offset_ = 0;
  endMark_ = kNoEndMark;
  end_ = false;
  error_ = 0;
  return file_.open(path, OpenMode::kRead);
}

int TextReader::readFromEndMark(std::string* rest) {
  rest->clear();
  if (endMark_ == kNoEndMark) return 0;
  char chunk[4096];
  for (uint64_t at = endMark_;;) {
    size_t got = 0;
    if (int e = file_.read(at, chunk, sizeof chunk, &got)) return e;
    if (got == 0) return 0;
    rest->append(chunk, got);
    at += got;
  }
}

// Appends the next chunk to the unconsumed bytes; answers how many came.
int TextReader::fill() {
  if (end_ || !file_.isOpen()) return 0;
  // Dropping the consumed bytes moves the unread ones to the front, so an index taken before the
  // call is stale and pos_ must be read again.
  buffer_.erase(0, pos_);
  pos_ = 0;
  const size_t had = buffer_.size();
  buffer_.resize(had + kChunk);
  size_t got = 0;
  error_ = file_.read(offset_, buffer_.data() + had, kChunk, &got);
  buffer_.resize(had + got);
  offset_ += got;
  if (error_ != 0 || got == 0) end_ = true;
  return static_cast<int>(got);
}

bool TextReader::readLine(std::string* piece, size_t maxChars) {
  piece->clear();
  while (piece->size() < maxChars) {
    if (pos_ >= buffer_.size() && fill() == 0) break;
    const char c = buffer_[pos_];
    // With 8 bytes read, all still in the buffer, and the Ctrl-Z at index 2, the mark becomes 8 -
    // 8 + 2 = 2.
    if (c == kCtrlZ) {
      // The end of the text: nothing after it is read as text.
      endMark_ = offset_ - buffer_.size() + pos_;
      buffer_.clear();
      pos_ = 0;
      end_ = true;
      break;
    }
    if (c == '\r') {
      if (pos_ + 1 >= buffer_.size()) fill();  // may move the data to the front
      if (pos_ + 1 < buffer_.size() && buffer_[pos_ + 1] == '\n') {
        pos_ += 2;
        *piece += '\n';
        return true;
      }
    }
    ++pos_;
    *piece += c;
    if (c == '\n') return true;
  }
  return !piece->empty();
}

std::string toDosText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

int TextWriter::create(std::string_view path) {
  buffer_.clear();
  error_ = file_.create(path);
  return error_;
}

void TextWriter::write(std::string_view text) {
  if (error_ != 0) return;
  for (char c : text) {
    if (c == '\n') buffer_ += '\r';
    buffer_ += c;
  }
  if (buffer_.size() >= kChunk) flush();
}

void TextWriter::flush() {
  if (error_ == 0 && !buffer_.empty()) error_ = file_.write(buffer_);
  buffer_.clear();
}

int TextWriter::finish() {
  // With no file open, the error kept from create() is answered, or EBADF when there is none.
  if (!file_.isOpen()) return error_ != 0 ? error_ : EBADF;
  flush();
  if (error_ == 0) error_ = file_.commit();
  file_.discard();
  return error_;
}

void TextWriter::discard() {
  buffer_.clear();
  file_.discard();
}

}  // namespace quillon
