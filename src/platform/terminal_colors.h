#pragma once
// How a cell attribute is shown on a terminal with given colour abilities.
//
// Bits 0-3 of the attribute are a PC colour (0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 their bright forms);
// bit 4 blinks; bits 5-7 do not show. The background is always the
// terminal's own.
//
// Without colours (NO_COLOR, a monochrome terminal) every distinction the
// screen makes by colour is made with attributes instead:
//
//   colour                 used for                                shown as
//   7 light grey           text, list rows                         plain
//   3 cyan                 buttons, voided rows                    dim (bold where
//                                                                  dim cannot show)
//   5 magenta              amended rows                            underline
//   9 light blue           titles, the selected row, focus         bold reverse
//   15 white               the highlighted row, hot-key letters    bold reverse
//   11 light cyan          dialogs, the focused button, the        reverse
//                          highlighted voided row
//   13 light magenta       the highlighted amended row             reverse underline
//   14 yellow              entry fields, message boxes             bold
//   12 light red           a negative number                       bold underline
//   1 blue                 the focus colour flipped                reverse
//   4 red                  (its dark form)                         underline
//   8, 10                  notes, the installer's dialog           bold
//   0, 2, 6                captions, read-only fields              plain
//
// so a list row stays plain, voided or amended whether it is highlighted or
// not, the highlighted row is reverse whatever its kind, a focused button is
// reverse among dim ones, and a negative amount underlined in its field.

#include <cstdint>

namespace quillon {

enum class ColorMode : uint8_t {
  Monochrome,  // no colours: attributes in their place (table above)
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
  bool dim = false;
  bool underline = false;
};

// The terminal colour of PC colour pc (0-15): the PC and ANSI orders differ
// in blue/red and cyan/brown.
int ansiColorOf(uint8_t pc);

// dimShows: the terminal can show dim (half-bright) text; only monochrome
// asks (a VT100 cannot).
CellStyle styleFor(uint8_t attribute, ColorMode mode, bool dimShows = true);

}  // namespace quillon
