#include "platform/terminal_colors.h"

namespace quillon {

namespace {
// ANSI index of each PC colour 0-7.
constexpr int8_t kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The monochrome form of each PC colour (see the header's table).
struct MonoForm {
  bool bold;
  bool dim;
  bool underline;
  bool reverse;
};
constexpr MonoForm kMono[16] = {
    {false, false, false, false},  // 0 black
    {false, false, false, true},   // 1 blue
    {false, false, false, false},  // 2 green
    {false, true, false, false},   // 3 cyan
    {false, false, true, false},   // 4 red
    {false, false, true, false},   // 5 magenta
    {false, false, false, false},  // 6 brown
    {false, false, false, false},  // 7 light grey
    {true, false, false, false},   // 8 dark grey
    {true, false, false, true},    // 9 light blue
    {true, false, false, false},   // 10 light green
    {false, false, false, true},   // 11 light cyan
    {true, false, true, false},    // 12 light red
    {false, false, true, true},    // 13 light magenta
    {true, false, false, false},   // 14 yellow
    {true, false, false, true},    // 15 white
};
}  // namespace

ColorMode chooseColorMode(bool hasColors, int colorCount, const char* noColor) {
  if (noColor != nullptr && noColor[0] != '\0') return ColorMode::Monochrome;
  if (!hasColors || colorCount < 8) return ColorMode::Monochrome;
  return colorCount >= 16 ? ColorMode::Colors16 : ColorMode::Colors8;
}

int ansiColorOf(uint8_t pc) { return kAnsiOfPc[pc & 7] + ((pc & 8) != 0 ? 8 : 0); }

CellStyle styleFor(uint8_t attribute, ColorMode mode, bool dimShows) {
  const uint8_t pc = attribute & 0x0F;
  const bool bright = (attribute & 0x08) != 0;
  CellStyle style{-1, false, (attribute & 0x10) != 0, false};
  switch (mode) {
    case ColorMode::Colors16:
      style.color = static_cast<int8_t>(ansiColorOf(pc));
      break;
    case ColorMode::Colors8:
      style.color = kAnsiOfPc[pc & 7];
      style.bold = bright;
      break;
    case ColorMode::Monochrome: {
      const MonoForm& form = kMono[pc];
      style.bold = form.bold;
      style.dim = form.dim;
      style.underline = form.underline;
      style.reverse = form.reverse;
      // Where dim cannot show, cyan is told from grey by bold.
      if (style.dim && !dimShows) {
        style.dim = false;
        style.bold = true;
      }
      break;
    }
  }
  return style;
}

}  // namespace quillon
