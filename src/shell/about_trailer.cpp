/*
 * Reads and writes a text notice at the end of a file, found through the offset in the last four
 * bytes. Reading and appending share the same search, but appending also checks the size and the
 * characters before it cuts anything off, since the last bytes of a binary can look like an offset
 * by chance.
 */
#include "shell/about_trailer.h"

#include <cerrno>
#include <cstdint>

#include "platform/file.h"

namespace quillon {

namespace {

constexpr uint64_t kTrailerSize = 4;
// A notice larger than this is no notice of ours.
constexpr uint64_t kMaxNotice = 64 * 1024;

// The lowest byte comes first: 18 00 00 00 in hex gives 24. Each byte is widened before its shift,
// because b[3] << 24 in a signed int could overflow.
uint32_t decodeOffset(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

// The notice offset of an open file and the position of its trailer; false
// when the file has no notice.
bool locateNotice(File& file, uint64_t* offset, uint64_t* trailer) {
  uint64_t size = 0;
  // The size check also keeps the subtraction below from wrapping round on a file under 4 bytes.
  if (file.size(&size) != 0 || size < kTrailerSize) return false;
  *trailer = size - kTrailerSize;
  unsigned char bytes[kTrailerSize];
  size_t got = 0;
  if (file.read(*trailer, bytes, sizeof bytes, &got) != 0 || got != sizeof bytes) return false;
  *offset = decodeOffset(bytes);
  // The strict upper bound means that an offset equal to the trailer position, an empty text,
  // counts as no notice.
  return *offset > 0 && *offset < *trailer;
}

// The loop variable is unsigned so that bytes from 0x80 up pass; as negative chars they would fall
// under the 0x20 test.
bool isNoticeText(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 && c != '\n' && c != '\t') return false;
    if (c == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool readAboutNotice(std::string_view path, std::string* text) {
  File file;
  if (file.open(path, OpenMode::kRead) != 0) return false;
  uint64_t offset = 0;
  uint64_t trailer = 0;
  if (!locateNotice(file, &offset, &trailer)) return false;
  std::string buffer(static_cast<size_t>(trailer - offset), '\0');
  size_t got = 0;
  if (file.read(offset, buffer.data(), buffer.size(), &got) != 0) return false;
  // A short read keeps only the bytes that arrived, without the zero filling.
  buffer.resize(got);
  *text = std::move(buffer);
  return true;
}

int appendAboutNotice(std::string_view path, std::string_view text) {
  File file;
  if (int rc = file.open(path, OpenMode::kReadWrite); rc != 0) return rc;
  uint64_t end = 0;
  if (int rc = file.size(&end); rc != 0) return rc;

  uint64_t offset = 0;
  uint64_t trailer = 0;
  if (locateNotice(file, &offset, &trailer) && trailer - offset <= kMaxNotice) {
    std::string old(static_cast<size_t>(trailer - offset), '\0');
    size_t got = 0;
    if (file.read(offset, old.data(), old.size(), &got) == 0 && got == old.size() &&
        isNoticeText(old)) {
      end = offset;  // an earlier notice: replace it
    }
  }
  // The trailer has only 32 bits for the offset at which the text will start.
  if (end > UINT32_MAX) return EFBIG;

  std::string tail(text);
  const auto at = static_cast<uint32_t>(end);
  for (int shift = 0; shift < 32; shift += 8) tail += static_cast<char>((at >> shift) & 0xFF);
  // Cut first, so that a shorter new notice leaves no old bytes behind it: the trailer must be the
  // last four bytes.
  if (int rc = file.truncate(end); rc != 0) return rc;
  if (int rc = file.write(end, tail.data(), tail.size()); rc != 0) return rc;
  return file.close();
}

}  // namespace quillon
