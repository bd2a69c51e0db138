#pragma once
// How a cell attribute is shown on a terminal with given colour abilities.
//
// Bits 0-3 of the attribute are a PC colour (0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 their bright forms);
// bit 4 blinks; bits 5-7 do not show. The background is always the
// terminal's own.

#include <cstdint>

namespace quillon {

enum class ColorMode : uint8_t {
  Monochrome,  // no colours: intensity becomes bold, the highlight colour reverse
  Colors8,     // eight colours: the bright forms are bold
  Colors16,    // sixteen or more: every colour exactly
};

// The mode for a terminal: colorCount is what the terminal reports (0 when it
// has none); noColor is the NO_COLOR variable (null when unset). A set and
// non-empty NO_COLOR turns colours off.
ColorMode chooseColorMode(bool hasColors, int colorCount, const char* noColor);

// What to draw for one attribute.
struct CellStyle {
  int8_t color;  // terminal (ANSI) colour 0-15, or -1 for the terminal's default
  bool bold;
  bool blink;
  bool reverse;
};

// The terminal colour of PC colour pc (0-15): the PC and ANSI orders differ
// in blue/red and cyan/brown.
int ansiColorOf(uint8_t pc);

CellStyle styleFor(uint8_t attribute, ColorMode mode);

}  // namespace quillon
