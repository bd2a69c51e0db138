#pragma once
// The engine's error hook: every engine error is shown once in a window
// titled "CodeBase Error <code>" with up to three description lines and an
// Ok button, then the environment's error code is cleared so that the
// following engine calls go on. Nothing is shown while the environment's
// error display is off (the code is still cleared).
//
// Window: 3 rows plus one per description line (the second line counts only
// after a first, the third only after a second); as wide as the longest line
// used, at least 28 and at most 68, plus 2; centred on the screen; double
// frame; each line cut to 68 characters and centred on its row; "~O~k"
// (command 0, 8 wide) on the row above the bottom frame.

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

class CODE4;

struct EngineErrorLayout {
  int16_t rows = 0;
  int16_t columns = 0;
  int16_t top = 0;
  int16_t left = 0;
  std::vector<std::string> lines;  // already cut to 68 characters
};

// Where the window goes on a screen of screenRows x screenColumns and what
// it shows. Each description may be null.
EngineErrorLayout engineErrorLayout(int16_t screenRows, int16_t screenColumns, const char* d1,
                                    const char* d2, const char* d3);

// The hook itself (see setErrorHook in xbase/code4.h). env is null on the
// engine's fatal path: the window is shown and the engine then ends the
// process. The window belongs to the running screen, and is centred on the
// display when there is none.
void showEngineError(CODE4* env, int code, const char* d1, const char* d2, const char* d3);

}  // namespace quillon
