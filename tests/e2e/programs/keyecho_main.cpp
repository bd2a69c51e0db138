// A test program on the platform layer alone: draws a framed box in code
// page 437 with a few colours, shows the code of every key it reads, and
// ends on Ctrl-Q. Its termination hook writes "hook <signal>" to the file
// named by its first argument; a normal end writes "end". Either way it
// leaves "keyecho: goodbye" for standard error once the terminal is back.
//
// e2e_keyecho MARKER-FILE

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/terminal_session.h"

namespace quillon {
namespace {

constexpr int16_t kCtrlQ = 17;

void writeAt(int row, int column, uint8_t attribute, const std::string& text) {
  Display& d = display();
  d.setPosition(row, column);
  d.setColor(attribute);
  d.write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

void appendToFile(const char* path, const std::string& line) {
  if (path == nullptr) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fputs(line.c_str(), f);
    std::fclose(f);
  }
}

// A double frame in light cyan around rows top..bottom, columns left..right (1-based).
void drawBox(int top, int left, int bottom, int right) {
  const int width = right - left + 1;
  writeAt(top, left, 0x0B, "\xC9" + std::string(static_cast<size_t>(width - 2), '\xCD') + "\xBB");
  for (int r = top + 1; r < bottom; ++r) {
    writeAt(r, left, 0x0B, "\xBA");
    writeAt(r, right, 0x0B, "\xBA");
  }
  writeAt(bottom, left, 0x0B, "\xC8" + std::string(static_cast<size_t>(width - 2), '\xCD') + "\xBC");
  const std::string title = " Key echo ";
  writeAt(top, left + (width - static_cast<int>(title.size())) / 2, 0x09, title);
}

std::string describe(int count, int16_t key) {
  char line[40];
  if (key < 0) {
    std::snprintf(line, sizeof line, "#%d key -1", count);
  } else {
    std::snprintf(line, sizeof line, "#%d key 0x%03X", count, static_cast<unsigned>(key));
  }
  return line;
}

int run(const char* marker) {
  auto session = startTerminalSessionOrExit("e2e_keyecho");
  session->addExitMessage("keyecho: goodbye\n");
  setTerminationHook([marker](int signal) { appendToFile(marker, "hook " + std::to_string(signal) + "\n"); });

  Display& d = display();
  const int rows = d.rows();
  const int columns = d.columns();
  const int top = 2, left = 3, bottom = rows - 1, right = columns - 2;
  drawBox(top, left, bottom, right);
  writeAt(top + 1, left + 2, 0x07, "pid " + std::to_string(::getpid()) + "  size " +
                                       std::to_string(rows) + "x" + std::to_string(columns));
  writeAt(top + 2, left + 2, 0x0E, "Ctrl-Q ends");
  // Shades and blocks in green, accented letters and symbols in light red.
  writeAt(top + 3, left + 2, 0x02, "\xB0\xB1\xB2\xDB");
  writeAt(top + 3, left + 8, 0x0C, "\x80\x81\x82 \xF1\xF2 \x01");
  writeAt(top + 4, left + 1, 0x0B, std::string(static_cast<size_t>(right - left - 1), '\xC4'));

  const int firstLine = top + 5;
  const size_t capacity = static_cast<size_t>(bottom - firstLine);
  std::deque<std::string> history;
  int count = 0;
  for (;;) {
    d.setPosition(firstLine, left + 2);
    int16_t key = readKey(true);
    history.push_back(describe(++count, key));
    if (history.size() > capacity) history.pop_front();
    for (size_t i = 0; i < history.size(); ++i) {
      std::string line = history[i];
      line.resize(20, ' ');
      writeAt(firstLine + static_cast<int>(i), left + 2, i + 1 == history.size() ? 0x0F : 0x07, line);
    }
    if (key == kCtrlQ) break;
  }
  session->end();
  appendToFile(marker, "end\n");
  return 0;
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) { return quillon::run(argc > 1 ? argv[1] : nullptr); }
