#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace quillon {

namespace {

// Unicode forms of 0x00-0x1F (the PC glyphs; 0x00 is a blank) and of
// 0x80-0xFF. 0x20-0x7E are ASCII; 0x7F is the house glyph.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char32_t kHigh[128] = {
    // 0x80: accented letters, currency
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0: Greek letters and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Plain look-alikes for terminals without Unicode.
constexpr char kLowAscii[] = " oo****.#o#MFdd*><|!PS-|^v><L-^v";
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>" "###|++++++|+++++"
    "++++-++++++++=++" "+++++++++++#####" "aBGpSsutFOOd8fen" "=+><||/~o..vn2# ";
static_assert(sizeof(kLowAscii) == 33 && sizeof(kHighAscii) == 129);

// Codes whose shape the terminal's line-drawing set has, with its letter.
// Double lines have no form of their own there and become single ones.
struct LineDrawing {
  uint8_t code;
  char letter;
};
constexpr LineDrawing kLineDrawing[] = {
    {0xB3, 'x'}, {0xBA, 'x'},                                      // vertical
    {0xC4, 'q'}, {0xCD, 'q'},                                      // horizontal
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},            // top left
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB8, 'k'}, {0xB7, 'k'},            // top right
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD4, 'm'}, {0xD3, 'm'},            // bottom left
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xBD, 'j'},            // bottom right
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},            // tee pointing right
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},            // tee pointing left
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},            // tee pointing up
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},            // tee pointing down
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'}, {0xD7, 'n'},            // cross
    {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'},                         // shades
    {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'}, {0xFE, '0'},  // blocks
    {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x9C, '}'},
    {0x07, '~'}, {0xF9, '~'}, {0x04, '`'},
    {0x1A, '+'}, {0x1B, ','}, {0x18, '-'}, {0x19, '.'},           // arrows
};

// Line-drawing letter per code, 0 where there is none.
constexpr std::array<char, 256> makeLineDrawingTable() {
  std::array<char, 256> table{};
  for (const LineDrawing& d : kLineDrawing) table[d.code] = d.letter;
  return table;
}
constexpr std::array<char, 256> kLineDrawingTable = makeLineDrawingTable();

// The UTF-8 form of each code, made once.
struct Utf8Forms {
  char bytes[256][4] = {};
  uint8_t length[256] = {};

  Utf8Forms() {
    for (int c = 0; c < 256; ++c) {
      const char32_t u = cp437ToUnicode(static_cast<uint8_t>(c));
      char* out = bytes[c];
      if (u < 0x80) {
        out[0] = static_cast<char>(u);
        length[c] = 1;
      } else if (u < 0x800) {
        out[0] = static_cast<char>(0xC0 | (u >> 6));
        out[1] = static_cast<char>(0x80 | (u & 0x3F));
        length[c] = 2;
      } else {  // every code page 437 character lies in the basic plane
        out[0] = static_cast<char>(0xE0 | (u >> 12));
        out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (u & 0x3F));
        length[c] = 3;
      }
    }
  }
};

}  // namespace

std::string_view cp437Utf8(uint8_t c) {
  static const Utf8Forms forms;
  return {forms.bytes[c], forms.length[c]};
}

char32_t cp437ToUnicode(uint8_t c) {
  if (c < 0x20) return kLow[c];
  if (c < 0x7F) return c;
  if (c == 0x7F) return 0x2302;
  return kHigh[c - 0x80];
}

int unicodeToCp437(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
  if (u == 0x2302) return 0x7F;
  const char32_t* low = std::find(std::begin(kLow) + 1, std::end(kLow), u);
  if (low != std::end(kLow)) return static_cast<int>(low - std::begin(kLow));
  const char32_t* high = std::find(std::begin(kHigh), std::end(kHigh), u);
  if (high != std::end(kHigh)) return 0x80 + static_cast<int>(high - std::begin(kHigh));
  return -1;
}

Glyph glyphFor(uint8_t c, bool utf8Locale) {
  if (utf8Locale) return {Glyph::Kind::Unicode, cp437ToUnicode(c)};
  if (c >= 0x20 && c < 0x7F) return {Glyph::Kind::Ascii, c};
  if (char letter = kLineDrawingTable[c]; letter != 0) {
    return {Glyph::Kind::LineDrawing, static_cast<char32_t>(letter)};
  }
  if (c < 0x20) return {Glyph::Kind::Ascii, static_cast<char32_t>(kLowAscii[c])};
  if (c == 0x7F) return {Glyph::Kind::Ascii, '^'};
  return {Glyph::Kind::Ascii, static_cast<char32_t>(kHighAscii[c - 0x80])};
}

}  // namespace quillon
