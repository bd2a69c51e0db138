#pragma once
// ShowAboutNotice: the About window. Reads the notice stored at the end of
// the program file (about_trailer.h) and shows it in a 16 x 60 window at
// row 4, column 10, brown (attribute 6) with a double frame and the given
// title, with an "~O~k" button (command 0) at row 14, column 26; returns
// when the window is closed. A file without a notice, or one that cannot be
// read, shows nothing.

#include <string_view>

namespace quillon {

class WinContainer;

void ShowAboutNotice(WinContainer* parent, std::string_view path, const char* title);

}  // namespace quillon
