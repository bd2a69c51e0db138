// A test program on the window system: three framed, titled windows on the
// Screen. F7 and F8 move the focus; the focused window has a double yellow
// frame, the others a single grey one; typing goes into the focused window;
// Alt-X ends the program.

#include <cstdint>
#include <memory>

#include "platform/keys.h"
#include "platform/terminal_session.h"
#include "tui/msg.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace quillon {
namespace {

class Pane : public Window {
 public:
  Pane(WinContainer* parent, const char* title, int16_t rows, int16_t columns, int16_t top,
       int16_t left)
      : Window(parent, rows, columns, top, left) {
    setTitle(title);
    drawFocusFrame();
  }

  void setActive(bool on) override {
    const bool changed = on != isActive();
    Window::setActive(on);
    if (changed) drawFocusFrame();
  }

  bool handleKey(KeyBMsg& m) override {
    if (m.key() == key::alt('x')) return postMessage(std::make_unique<CommandMsg>(cmd::Exit));
    return Window::handleKey(m);
  }

 private:
  void drawFocusFrame() {
    const uint8_t text = attribute();
    setAttribute(isActive() ? 0x0E : 0x07);
    if (isActive()) {
      drawFrame(0xCD, 0xBA);
    } else {
      drawFrame(0xC4, 0xB3);
    }
    setAttribute(text);
  }
};

int run() {
  auto session = startTerminalSessionOrExit("e2e_windows");
  {
    Screen screen;
    setRunningScreen(&screen);
    screen.writeAt(0, 1, "F7/F8 focus   Alt-X exit", 0x0E);
    const int16_t half = static_cast<int16_t>(screen.columns() / 2);
    const int16_t lower = static_cast<int16_t>(screen.rows() - 10);
    new Pane(&screen, "Cards", 9, half, 1, 0);
    new Pane(&screen, "Accounts", 9, static_cast<int16_t>(screen.columns() - half), 1, half);
    new Pane(&screen, "Mileage", lower, screen.columns(), 10, 0);
    screen.run();
  }
  session->end();
  return 0;
}

}  // namespace
}  // namespace quillon

int main() { return quillon::run(); }
