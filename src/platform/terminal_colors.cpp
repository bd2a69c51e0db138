#include "platform/terminal_colors.h"

namespace quillon {

namespace {
// ANSI index of each PC colour 0-7.
constexpr int8_t kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Light blue: window titles, the selected list row and focused dialog
// elements. Without colours it would look like plain bold text, so the
// selection and the focus could not be told apart: it becomes reverse video.
constexpr uint8_t kHighlightColor = 9;
}  // namespace

ColorMode chooseColorMode(bool hasColors, int colorCount, const char* noColor) {
  if (noColor != nullptr && noColor[0] != '\0') return ColorMode::Monochrome;
  if (!hasColors || colorCount < 8) return ColorMode::Monochrome;
  return colorCount >= 16 ? ColorMode::Colors16 : ColorMode::Colors8;
}

int ansiColorOf(uint8_t pc) { return kAnsiOfPc[pc & 7] + ((pc & 8) != 0 ? 8 : 0); }

CellStyle styleFor(uint8_t attribute, ColorMode mode) {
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
    case ColorMode::Monochrome:
      style.bold = bright;
      style.reverse = pc == kHighlightColor;
      break;
  }
  return style;
}

}  // namespace quillon
