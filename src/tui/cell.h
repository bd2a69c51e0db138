#pragma once
// A character cell: one 16-bit word, the character (code page 437) in the low
// byte and the attribute in the high byte. On the display only the foreground
// colour (bits 0-3) and blink (bit 4) of the attribute count; the other bits
// are kept and compared but not shown.

#include <cstdint>

namespace quillon {

using Cell = uint16_t;

constexpr Cell makeCell(uint8_t character, uint8_t attribute) {
  return static_cast<Cell>(character | (attribute << 8));
}
constexpr uint8_t cellCharacter(Cell c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t cellAttribute(Cell c) { return static_cast<uint8_t>(c >> 8); }

// The attributes the interface uses.
namespace attr {
constexpr uint8_t Green = 0x02;       // list source caption
constexpr uint8_t Cyan = 0x03;        // buttons
constexpr uint8_t Brown = 0x06;       // read-only entry fields
constexpr uint8_t LightGrey = 0x07;   // default of every new window
constexpr uint8_t LightBlue = 0x09;   // titles, selected list row, focus
constexpr uint8_t LightCyan = 0x0B;   // modal dialogs, focused button
constexpr uint8_t LightRed = 0x0C;    // negative numbers
constexpr uint8_t Yellow = 0x0E;      // editable fields, message boxes
constexpr uint8_t White = 0x0F;       // hot-key letter
constexpr uint8_t Intensity = 0x08;   // flipped to show focus
}  // namespace attr

}  // namespace quillon

namespace quillon::box {
// Line characters for drawFrame (code page 437).
constexpr uint8_t SingleH = 0xC4;
constexpr uint8_t SingleV = 0xB3;
constexpr uint8_t DoubleH = 0xCD;
constexpr uint8_t DoubleV = 0xBA;
}  // namespace quillon::box
