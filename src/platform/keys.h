#pragma once
// Key codes delivered by readKey(). Ordinary keys keep their ASCII codes
// (Enter is 10); extended keys have codes from 0x200 up; -1 means no key.

#include <cstdint>

namespace quillon::key {

constexpr int16_t None = -1;
constexpr int16_t Enter = 10;
constexpr int16_t Tab = 9;
constexpr int16_t Esc = 27;
constexpr int16_t F10 = 0x200;
constexpr int16_t F1 = 0x201;
constexpr int16_t F2 = 0x202;
constexpr int16_t F3 = 0x203;
constexpr int16_t F4 = 0x204;
constexpr int16_t F5 = 0x205;
constexpr int16_t F6 = 0x206;
constexpr int16_t F7 = 0x207;
constexpr int16_t F8 = 0x208;
constexpr int16_t F9 = 0x209;
constexpr int16_t Up = 0x240;
constexpr int16_t Down = 0x241;
constexpr int16_t Right = 0x242;
constexpr int16_t Left = 0x243;
constexpr int16_t Backspace = 0x244;
constexpr int16_t Home = 0x245;
constexpr int16_t End = 0x246;
constexpr int16_t ShiftTab = 0x249;
constexpr int16_t PageUp = 0x24A;
constexpr int16_t PageDown = 0x24B;
constexpr int16_t Insert = 0x24C;
constexpr int16_t Delete = 0x24D;
constexpr int16_t AltA = 0x24E;  // Alt-A .. Alt-Z are AltA + 0 .. 25

// Alt code of a letter (either case): its lower-case ASCII code + 0x1ED.
constexpr int16_t alt(char letter) {
  return static_cast<int16_t>(((letter >= 'A' && letter <= 'Z') ? letter + 32 : letter) + 0x1ED);
}

}  // namespace quillon::key
