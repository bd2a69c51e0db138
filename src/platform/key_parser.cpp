#include "platform/key_parser.h"

#include "platform/keys.h"

namespace quillon {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Longest parameter part accepted in one sequence; more is garbage.
constexpr size_t kMaxParameterBytes = 32;

KeyParse keyOf(int16_t code, size_t consumed) { return {KeyParse::Status::Key, code, consumed}; }
KeyParse incomplete() { return {KeyParse::Status::Incomplete, key::None, 0}; }

bool isLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int16_t altOrUnknown(uint8_t c) { return isLetter(c) ? key::alt(static_cast<char>(c)) : key::None; }

int16_t plainByte(uint8_t b) {
  switch (b) {
    case 0x0D:
    case 0x0A:
      return key::Enter;
    case 0x08:
    case 0x7F:
      return key::Backspace;
    case 0x00:  // Ctrl-@: an extended key the table does not have
      return key::None;
    default:
      return b;
  }
}

// Modifier parameter of xterm-style sequences: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
enum class Modifier : uint8_t { None, Shift, Other };
Modifier modifierOf(int parameter) {
  if (parameter <= 1) return Modifier::None;
  return parameter == 2 ? Modifier::Shift : Modifier::Other;
}

// The grey cursor and editing keys give the same code with Shift, as the PC
// keyboard did; every other modified key is unknown.
int16_t applyModifier(int16_t k, Modifier m) {
  if (m == Modifier::None || k == key::None) return k;
  if (m == Modifier::Shift) {
    switch (k) {
      case key::Up: case key::Down: case key::Right: case key::Left:
      case key::Home: case key::End: case key::PageUp: case key::PageDown:
      case key::Insert: case key::Delete:
        return k;
      default:
        break;
    }
  }
  return key::None;
}

// Final letters of ESC [ and ESC O sequences.
int16_t letterKey(uint8_t f) {
  switch (f) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'P': return key::F1;
    case 'Q': return key::F2;
    case 'R': return key::F3;
    case 'S': return key::F4;
    default: return key::None;
  }
}

// ESC [ n ~ (vt220, xterm, tmux, the Linux console; 7 and 8 are rxvt's Home and End).
int16_t tildeKey(int n) {
  switch (n) {
    case 1: case 7: return key::Home;
    case 2: return key::Insert;
    case 3: return key::Delete;
    case 4: case 8: return key::End;
    case 5: return key::PageUp;
    case 6: return key::PageDown;
    case 11: return key::F1;
    case 12: return key::F2;
    case 13: return key::F3;
    case 14: return key::F4;
    case 15: return key::F5;
    case 17: return key::F6;
    case 18: return key::F7;
    case 19: return key::F8;
    case 20: return key::F9;
    case 21: return key::F10;
    default: return key::None;  // F11 (23), F12 (24), rxvt's shifted F-keys, ...
  }
}

// ESC O x from the keypad in application mode: the character printed on the key.
int16_t keypadKey(uint8_t f) {
  if (f == 'M') return key::Enter;
  if (f >= 'p' && f <= 'y') return static_cast<int16_t>('0' + (f - 'p'));
  switch (f) {
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return key::None;
  }
}

// Decimal parameters separated by ';'. Private markers ('<', '=', '>', '?')
// and sub-parameters (':') make the sequence one we never asked for.
struct Parameters {
  int value[4] = {0, 0, 0, 0};
  int count = 0;
  bool valid = true;
};

Parameters parseParameters(const uint8_t* p, size_t n) {
  Parameters result;
  if (n == 0) return result;
  result.count = 1;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = p[i];
    if (c >= '0' && c <= '9') {
      int& v = result.value[result.count - 1];
      if (v < 10000) v = v * 10 + (c - '0');
    } else if (c == ';' && result.count < 4) {
      ++result.count;
    } else {
      result.valid = false;
    }
  }
  return result;
}

// Number of continuation bytes a UTF-8 lead byte announces (0: not a lead).
size_t utf8Continuations(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return 1;
  if (b >= 0xE0 && b <= 0xEF) return 2;
  if (b >= 0xF0 && b <= 0xF4) return 3;
  return 0;
}

// A byte with the high bit at bytes[0]: a UTF-8 character (text, unknown as
// a key) or a meta key (Alt + the low seven bits).
KeyParse parseHighByte(const uint8_t* bytes, size_t count, bool complete, bool utf8) {
  const uint8_t b = bytes[0];
  if (utf8) {
    const size_t need = utf8Continuations(b);
    size_t i = 1;
    for (; i <= need && i < count; ++i) {
      if ((bytes[i] & 0xC0) != 0x80) break;
    }
    if (need > 0 && i == need + 1) return keyOf(key::None, need + 1);
    if (need > 0 && i == count && !complete) return incomplete();
  }
  return keyOf(altOrUnknown(b & 0x7F), 1);
}

// ESC [ ... at bytes[0..1].
KeyParse parseCsi(const uint8_t* bytes, size_t count, bool complete) {
  if (count == 2) return complete ? keyOf(key::None, 2) : incomplete();
  if (bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A .. E
    if (count == 3) return complete ? keyOf(key::None, 3) : incomplete();
    const uint8_t f = bytes[3];
    if (f >= 'A' && f <= 'E') return keyOf(static_cast<int16_t>(key::F1 + (f - 'A')), 4);
    return keyOf(key::None, (f >= 0x40 && f <= 0x7E) ? 4 : 3);
  }
  size_t j = 2;
  bool intermediate = false;
  for (;; ++j) {
    if (j == count) return complete ? keyOf(key::None, count) : incomplete();
    if (j - 2 > kMaxParameterBytes) return keyOf(key::None, j);
    const uint8_t c = bytes[j];
    // '$' ends rxvt's shifted keys (ESC [ 2 $), though by the standard it
    // would be an intermediate byte.
    if (c == '$' || (c >= 0x40 && c <= 0x7E)) break;
    if (c >= 0x20 && c <= 0x2F) {
      intermediate = true;
    } else if (c < 0x30 || c > 0x3F) {
      return keyOf(key::None, j);  // cut short by another key: drop what came
    }
  }
  const uint8_t f = bytes[j];
  const size_t used = j + 1;
  const Parameters p = parseParameters(bytes + 2, j - 2);
  if (intermediate || !p.valid) return keyOf(key::None, used);

  if (f == '~' || f == '$' || f == '^' || f == '@') {
    Modifier m = Modifier::None;
    if (f == '~' && p.count >= 2) m = modifierOf(p.value[1]);
    if (f == '$') m = Modifier::Shift;  // rxvt
    if (f == '^' || f == '@') m = Modifier::Other;  // rxvt Ctrl, Ctrl-Shift
    return keyOf(applyModifier(p.count >= 1 ? tildeKey(p.value[0]) : key::None, m), used);
  }
  if (f >= 'a' && f <= 'd' && p.count == 0) {  // rxvt Shift-arrows
    return keyOf(applyModifier(letterKey(static_cast<uint8_t>(f - 'a' + 'A')), Modifier::Shift),
                 used);
  }
  if (p.count >= 1 && p.value[0] > 1) return keyOf(key::None, used);
  const Modifier m = p.count >= 2 ? modifierOf(p.value[1]) : Modifier::None;
  if (f == 'Z') return keyOf(m == Modifier::None ? key::ShiftTab : key::None, used);
  return keyOf(applyModifier(letterKey(f), m), used);
}

// ESC O ... at bytes[0..1]: xterm's application-mode cursor keys, F1-F4, the keypad.
KeyParse parseSs3(const uint8_t* bytes, size_t count, bool complete) {
  const int16_t altO = key::alt('o');
  if (count == 2) return complete ? keyOf(altO, 2) : incomplete();
  size_t j = 2;
  for (;; ++j) {
    if (j == count) return complete ? keyOf(key::None, count) : incomplete();
    const uint8_t c = bytes[j];
    if (c >= 0x40 && c <= 0x7E) break;
    if (!((c >= '0' && c <= '9') || c == ';') || j - 2 >= 8) {
      // Not a sequence after all: Alt-O, then whatever follows.
      return j == 2 ? keyOf(altO, 2) : keyOf(key::None, j);
    }
  }
  const uint8_t f = bytes[j];
  const Parameters p = parseParameters(bytes + 2, j - 2);
  // Old xterms send the modifier alone (ESC O 2 P), newer ones as ESC O 1 ; 2 P.
  Modifier m = Modifier::None;
  if (p.count == 1) m = modifierOf(p.value[0]);
  if (p.count >= 2) m = modifierOf(p.value[1]);
  int16_t k = letterKey(f);
  if (k == key::None) k = keypadKey(f);  // rxvt's Ctrl-arrows ESC O a..d stay unknown
  return keyOf(applyModifier(k, m), j + 1);
}

KeyParse parseEscape(const uint8_t* bytes, size_t count, bool complete, bool utf8) {
  if (count == 1) return complete ? keyOf(key::Esc, 1) : incomplete();
  const uint8_t b = bytes[1];
  if (b == '[') return parseCsi(bytes, count, complete);
  if (b == 'O') return parseSs3(bytes, count, complete);
  if (b == kEsc) {
    // ESC ESC [ A is Alt-Up on rxvt: one unknown key. ESC ESC alone is two Escs.
    if (count == 2) return complete ? keyOf(key::Esc, 1) : incomplete();
    if (bytes[2] != '[' && bytes[2] != 'O') return keyOf(key::Esc, 1);
    KeyParse inner = parseKey(bytes + 1, count - 1, complete, utf8);
    if (inner.status == KeyParse::Status::Incomplete) return inner;
    return keyOf(key::None, inner.consumed + 1);
  }
  if (b >= 0x80) {  // Alt with a non-ASCII character
    KeyParse inner = parseHighByte(bytes + 1, count - 1, complete, utf8);
    if (inner.status == KeyParse::Status::Incomplete) return inner;
    return keyOf(key::None, inner.consumed + 1);
  }
  return keyOf(altOrUnknown(b), 2);  // Alt-letter; Alt with a digit, sign or control key: unknown
}

}  // namespace

KeyParse parseKey(const uint8_t* bytes, size_t count, bool complete, bool utf8) {
  const uint8_t b = bytes[0];
  if (b == kEsc) return parseEscape(bytes, count, complete, utf8);
  if (b >= 0x80) return parseHighByte(bytes, count, complete, utf8);
  return keyOf(plainByte(b), 1);
}

}  // namespace quillon
