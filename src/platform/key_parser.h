#pragma once
// Turns the bytes a terminal sends for a key press into the program's key
// codes (keys.h). Pure: the terminal keyboard feeds it what it read.
//
// Recognised: the sequences of xterm, tmux/screen, the Linux console and
// rxvt for F1-F10, the cursor keys, Insert, Delete, Home, End, PgUp, PgDn and
// Shift-Tab, in both the ESC [ and the ESC O forms; Backspace as ^H or DEL;
// Enter as CR or LF; Alt-letter as ESC + letter or as a byte with the meta
// bit. Shift with a cursor or editing key gives the plain key, as on the PC;
// every other modified key, F11, F12, Alt with a non-letter and any unknown
// sequence gives -1 and is consumed whole. Text outside ASCII (a UTF-8
// character) is not table data: it gives -1.

#include <cstddef>
#include <cstdint>

namespace quillon {

struct KeyParse {
  // Incomplete: the bytes are the start of a longer sequence; wait for more
  // (or parse again with complete set once no more arrive).
  enum class Status : uint8_t { Key, Incomplete };
  Status status;
  int16_t key;      // with Key: the code, -1 for an unknown key
  size_t consumed;  // with Key: bytes the key used (at least 1)
};

// Parses the first key of bytes[0..count). complete tells that no more bytes
// are coming soon (the wait after them ran out): a lone ESC is then the Esc
// key, ESC + O is Alt-O, and a cut sequence is an unknown key. utf8 tells
// whether the terminal sends UTF-8; otherwise bytes with the high bit are
// meta keys.
// REQUIRES: count > 0.
KeyParse parseKey(const uint8_t* bytes, size_t count, bool complete, bool utf8);

}  // namespace quillon
