/*
 * Shows an engine error in a modal window and then resets the environment's error code.
 * engineErrorLayout works out the size, place and text from numbers and strings alone, so it can
 * be checked without a display; showEngineError draws that result and waits for the user.
 */
#include "shell/engine_error_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/display.h"
#include "tui/button.h"
#include "tui/modal_dialog.h"
#include "tui/screen.h"
#include "xbase/code4.h"

namespace quillon {

namespace {
// These widths are for the text inside the frame; the two frame columns are added afterwards.
constexpr size_t kMaxLine = 68;
constexpr size_t kMinLine = 28;
constexpr int16_t kButtonWidth = 8;
}  // namespace

// For "File" alone on 25 x 80, the width stays at 28, giving 30 columns and 3 + 1 = 4 rows, with
// left (80 - 30) / 2 = 25 and top (25 - 4) / 2 = 10.
EngineErrorLayout engineErrorLayout(int16_t screenRows, int16_t screenColumns, const char* d1,
                                    const char* d2, const char* d3) {
  EngineErrorLayout layout;
  size_t width = kMinLine;
  for (const char* d : {d1, d2, d3}) {
    if (d == nullptr) break;  // a line counts only after the one before it
    std::string line(d, std::min(std::strlen(d), kMaxLine));
    width = std::max(width, line.size());
    layout.lines.push_back(std::move(line));
  }
  layout.rows = static_cast<int16_t>(3 + layout.lines.size());
  layout.columns = static_cast<int16_t>(width + 2);
  layout.left = static_cast<int16_t>((screenColumns - layout.columns) / 2);
  layout.top = static_cast<int16_t>((screenRows - layout.rows) / 2);
  return layout;
}

void showEngineError(CODE4* env, int code, const char* d1, const char* d2, const char* d3) {
  if (env == nullptr || !env->errorDisplayOff()) {
    Screen* screen = runningScreen();
    const int16_t screenRows =
        screen ? screen->rows() : static_cast<int16_t>(hasDisplay() ? display().rows() : 25);
    const int16_t screenColumns =
        screen ? screen->columns() : static_cast<int16_t>(hasDisplay() ? display().columns() : 80);
    const EngineErrorLayout layout = engineErrorLayout(screenRows, screenColumns, d1, d2, d3);

    // The error may itself be a lack of memory, so allocation must not throw; without a window the
    // function goes straight on to the reset.
    std::unique_ptr<ModalDialog> window(new (std::nothrow) ModalDialog(
        screen, layout.rows, layout.columns, layout.top, layout.left));
    if (window && window->hasCells()) {
      // The text takes 15 characters and an int at most 11, so 32 is enough with the closing null.
      char title[32];
      std::snprintf(title, sizeof title, "CodeBase Error %d", code);
      window->setTitle(title);
      window->drawFrame(box::DoubleH, box::DoubleV);
      for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        // Row 0 is the frame, so the first line goes on row 1.
        window->writeAt(static_cast<int16_t>(i + 1),
                        static_cast<int16_t>((layout.columns - static_cast<int>(line.size())) / 2),
                        line, window->attribute());
      }
      new (std::nothrow) Button(cmd::Ok, window.get(), kButtonWidth,
                                static_cast<int16_t>(layout.rows - 2),
                                static_cast<int16_t>((layout.columns - kButtonWidth) / 2), "~O~k");
      window->run();
    }
  }
  // Stands outside the display test so that a hidden error, or one whose window could not be made,
  // is cleared too.
  if (env != nullptr) env->setErrorCode(0);
}

}  // namespace quillon
