/*
 * Joins pieces of bounded size until one ends in a line feed.
 */
#include "install/line_reader.h"

namespace quillon {

bool readWholeLine(TextReader& reader, std::string* line) {
  constexpr size_t kPiece = 4096;
  line->clear();
  std::string piece;
  while (reader.readLine(&piece, kPiece)) {
    line->append(piece);
    if (line->back() == '\n') return true;
  }
  // An unterminated last line counts; text cut short by a read error does not.
  return !line->empty() && reader.error() == 0;
}

}  // namespace quillon
