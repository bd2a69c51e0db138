/*
 * Begins with the default text and overwrites it with each piece read, so whatever was read last
 * is the answer.
 */
#include "install/error_report.h"

#include <cstdio>

#include "platform/text_file.h"

namespace quillon {

std::string installErrorText(int16_t code, std::string_view messageFile) {
  char text[64];
  std::snprintf(text, sizeof text, "Installation error %d, installation aborted", code);
  std::string message = text;
  TextReader reader;
  if (code <= 0 || reader.open(messageFile) != 0) return message;
  constexpr size_t kPiece = 511;
  std::string piece;
  // The count is tested before reading, so no piece after the wanted one is consumed.
  for (int16_t n = 0; n < code && reader.readLine(&piece, kPiece); ++n) message = piece;
  return message;
}

}  // namespace quillon
