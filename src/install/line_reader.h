#pragma once
// Whole lines from a text file, however long: the reader's pieces joined up
// to and including the line feed (the last line may lack one).

#include <string>

#include "platform/text_file.h"

namespace quillon {

// False at the end of the text or after a read error (reader.error()).
bool readWholeLine(TextReader& reader, std::string* line);

}  // namespace quillon
