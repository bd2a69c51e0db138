#pragma once
// The text display the window system draws on: a fixed grid of character
// cells addressed with 1-based coordinates, as the PC text display was.
//
// Cells are code page 437 bytes; only a Display implementation turns them
// into what the terminal shows. The attribute byte gives the foreground colour
// (bits 0-3, PC colour order) and blink (bit 4); the other bits are ignored.
//
// One Display is installed for the process (the terminal, or a headless one
// in tests); the window system reaches it through display().

#include <cstdint>

namespace quillon {

class Display {
 public:
  virtual ~Display() = default;

  // Size of the text grid, fixed for the life of the display.
  virtual int rows() const = 0;
  virtual int columns() const = 0;

  // The text position: where the next write starts and where the visible
  // cursor stands. 1-based; positions outside the grid are clamped.
  virtual void setPosition(int row, int column) = 0;
  virtual void position(int& row, int& column) const = 0;

  // Colour for the following writes.
  virtual void setColor(uint8_t attribute) = 0;

  // Writes count code page 437 characters from the text position on, in the
  // current colour, and advances the position. Characters beyond the end of
  // the row are dropped.
  virtual void write(const uint8_t* characters, int count) = 0;

  // Makes everything written so far visible (a no-op where writes are
  // immediate). Reading a key implies it.
  virtual void update() = 0;

  // The error tone.
  virtual void bell() = 0;
};

// The installed display. REQUIRES: one has been installed.
Display& display();
// Installs d (not owned) and answers the one it replaces (may be null).
Display* setDisplay(Display* d);
bool hasDisplay();

// Installs a display for the lifetime of the guard (tests).
class ScopedDisplay {
 public:
  explicit ScopedDisplay(Display* d) : previous_(setDisplay(d)) {}
  ~ScopedDisplay() { setDisplay(previous_); }
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;

 private:
  Display* previous_;
};

}  // namespace quillon
