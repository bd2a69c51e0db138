#pragma once
// Text files as DOS programs read and wrote them in text mode.
//
// Reading: CR LF and LF both end a line and are read as one line feed; a
// lone CR stays; a Ctrl-Z (0x1A) ends the text, as DOS text mode did; the last
// line may lack a line end. Lines are handed out in pieces of at most a given
// number of characters, the way fgets() fills a buffer: a piece ends after
// its line feed or when it is full, and the rest of a longer line comes as
// the next piece(s).
//
// Writing: every line feed is written as CR LF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/file.h"

namespace quillon {

class TextReader {
 public:
  TextReader() = default;
  // Opens an existing file (program path); 0 or the errno (EISDIR for a
  // directory).
  int open(std::string_view path);

  // The next piece of at most `maxChars` characters (REQUIRES: maxChars > 0),
  // including the line feed ("\n") when the line ends within it. False at the
  // end of the text or after a read error (see error()).
  bool readLine(std::string* piece, size_t maxChars);

  int error() const { return error_; }

  // Whether a Ctrl-Z ended the text; the bytes from it (included) to the
  // end of the file, for a reader that must keep them: 0 or the errno.
  bool stoppedAtEndMark() const { return endMark_ != kNoEndMark; }
  int readFromEndMark(std::string* rest);

 private:
  static constexpr uint64_t kNoEndMark = UINT64_MAX;
  int fill();
  File file_;
  std::string buffer_;
  size_t pos_ = 0;
  uint64_t offset_ = 0;
  uint64_t endMark_ = kNoEndMark;
  bool end_ = false;
  int error_ = 0;
};

// `text` with every line feed turned into CR LF.
std::string toDosText(std::string_view text);

// Writes a text file in pieces, turning line feeds into CR LF. The text goes
// to an AtomicFile (atomic_file.h) that replaces the file only in finish(),
// so the file holds its old or its whole new text at every moment. Buffered:
// errors show at the latest in finish().
class TextWriter {
 public:
  TextWriter() = default;
  // Starts the new text of the file at a program path; a symbolic link
  // there is written through.
  int create(std::string_view path);
  void write(std::string_view text);
  void writeLine(std::string_view line) { write(line); write("\n"); }
  // Writes what is buffered and puts the new file in place; answers the
  // first error (the file is then unchanged).
  int finish();
  // Drops the new text; the file stays as it was.
  void discard();

 private:
  void flush();
  AtomicFile file_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace quillon
