#include "platform/key_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"

namespace quillon {
namespace {

std::string printable(const std::string& bytes) {
  std::string out;
  char buf[8];
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "ESC ";
    } else if (c > 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      out += ' ';
    } else {
      std::snprintf(buf, sizeof buf, "\\x%02X ", c);
      out += buf;
    }
  }
  return out;
}

KeyParse parse(const std::string& bytes, bool complete = true, bool utf8 = true) {
  return parseKey(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), complete, utf8);
}

struct KeyCase {
  std::string bytes;
  int16_t key;
};

// Every sequence is parsed alone (with no more bytes coming) and followed by
// another key: the key's bytes, and only those, are consumed.
void expectKeys(const KeyCase* begin, const KeyCase* end, bool utf8 = true) {
  for (const KeyCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(printable(c->bytes));
    KeyParse alone = parse(c->bytes, true, utf8);
    EXPECT_EQ(alone.status, KeyParse::Status::Key);
    EXPECT_EQ(alone.key, c->key);
    EXPECT_EQ(alone.consumed, c->bytes.size());
    KeyParse followed = parse(c->bytes + "x", false, utf8);
    EXPECT_EQ(followed.status, KeyParse::Status::Key);
    EXPECT_EQ(followed.key, c->key);
    EXPECT_EQ(followed.consumed, c->bytes.size());
  }
}

TEST(KeyParser, SingleBytes) {
  const KeyCase cases[] = {
      {"a", 'a'}, {"Z", 'Z'}, {" ", ' '}, {"~", '~'}, {"\t", key::Tab},
      {"\r", key::Enter}, {"\n", key::Enter}, {"\x08", key::Backspace}, {"\x7F", key::Backspace},
      {"\x03", 3},  // Ctrl-C is a key, not a signal
      {"\x11", 17}, {"\x1C", 0x1C}, {std::string(1, '\0'), key::None},
  };
  expectKeys(std::begin(cases), std::end(cases));
}

TEST(KeyParser, FunctionKeysOfEveryTerminal) {
  const KeyCase cases[] = {
      // xterm, tmux: F1-F4 as ESC O P..S, F5-F10 as ESC [ n ~
      {"\x1bOP", key::F1}, {"\x1bOQ", key::F2}, {"\x1bOR", key::F3}, {"\x1bOS", key::F4},
      {"\x1b[15~", key::F5}, {"\x1b[17~", key::F6}, {"\x1b[18~", key::F7},
      {"\x1b[19~", key::F8}, {"\x1b[20~", key::F9}, {"\x1b[21~", key::F10},
      // rxvt and vt220 forms of F1-F4
      {"\x1b[11~", key::F1}, {"\x1b[12~", key::F2}, {"\x1b[13~", key::F3}, {"\x1b[14~", key::F4},
      // the Linux console: F1-F5 as ESC [ [ A..E
      {"\x1b[[A", key::F1}, {"\x1b[[B", key::F2}, {"\x1b[[E", key::F5},
      // ESC [ P..S (some emulators)
      {"\x1b[P", key::F1}, {"\x1b[S", key::F4},
      // F11, F12 and modified F-keys are not in the table
      {"\x1b[23~", key::None}, {"\x1b[24~", key::None},
      {"\x1b[1;2P", key::None}, {"\x1bO2P", key::None}, {"\x1b[15;5~", key::None},
      {"\x1b[25~", key::None},  // rxvt Shift-F3
      {"\x1b[11^", key::None},  // rxvt Ctrl-F1
      {"\x1b[[F", key::None},
  };
  expectKeys(std::begin(cases), std::end(cases));
}

TEST(KeyParser, CursorAndEditingKeys) {
  const KeyCase cases[] = {
      {"\x1b[A", key::Up}, {"\x1b[B", key::Down}, {"\x1b[C", key::Right}, {"\x1b[D", key::Left},
      {"\x1bOA", key::Up}, {"\x1bOB", key::Down}, {"\x1bOC", key::Right}, {"\x1bOD", key::Left},
      {"\x1b[H", key::Home}, {"\x1b[F", key::End}, {"\x1bOH", key::Home}, {"\x1bOF", key::End},
      {"\x1b[1~", key::Home}, {"\x1b[4~", key::End},    // tmux, screen, Linux console
      {"\x1b[7~", key::Home}, {"\x1b[8~", key::End},    // rxvt
      {"\x1b[2~", key::Insert}, {"\x1b[3~", key::Delete},
      {"\x1b[5~", key::PageUp}, {"\x1b[6~", key::PageDown},
      {"\x1b[Z", key::ShiftTab},
      // Shift keeps the grey keys; Ctrl and Alt make them unknown
      {"\x1b[1;2A", key::Up}, {"\x1b[1;2H", key::Home}, {"\x1b[3;2~", key::Delete},
      {"\x1b[a", key::Up}, {"\x1b[d", key::Left}, {"\x1b[2$", key::Insert},  // rxvt Shift
      {"\x1b[1;5A", key::None}, {"\x1b[1;5C", key::None}, {"\x1b[1;3B", key::None},
      {"\x1b[5;5~", key::None}, {"\x1b[3;3~", key::None}, {"\x1bOa", key::None},
      {"\x1b[2^", key::None}, {"\x1b[1;6D", key::None}, {"\x1bO5A", key::None},
      {"\x1b[1;2Z", key::None},
  };
  expectKeys(std::begin(cases), std::end(cases));
}

TEST(KeyParser, AltAndEscape) {
  const KeyCase cases[] = {
      {"\x1bq", key::alt('q')}, {"\x1bQ", key::alt('q')}, {"\x1bm", key::alt('m')},
      {"\x1b" "a", key::AltA}, {"\x1bz", static_cast<int16_t>(key::AltA + 25)},
      {"\x1b" "1", key::None}, {"\x1b-", key::None}, {"\x1b\r", key::None},
      {"\x1b\x7f", key::None},
      {"\x1b\xc3\xa9", key::None},                  // Alt-é
      {"\x1b\x1b[A", key::None},                    // rxvt Alt-Up
  };
  expectKeys(std::begin(cases), std::end(cases));
  // These are prefixes of longer sequences: they stand alone only when
  // nothing follows in time.
  const KeyCase alone[] = {
      {"\x1b", key::Esc}, {"\x1bO", key::alt('o')}, {"\x1b[", key::None},
  };
  for (const KeyCase& c : alone) {
    SCOPED_TRACE(printable(c.bytes));
    KeyParse p = parse(c.bytes, true);
    EXPECT_EQ(p.key, c.key);
    EXPECT_EQ(p.consumed, c.bytes.size());
    EXPECT_EQ(parse(c.bytes, false).status, KeyParse::Status::Incomplete);
  }
  EXPECT_EQ(key::alt('q'), 0x25E);
  EXPECT_EQ(key::alt('m'), 0x25A);
}

TEST(KeyParser, MetaBitAndUtf8) {
  const KeyCase utf8Cases[] = {
      {"\xc3\xa9", key::None},          // é is text, not a key
      {"\xe2\x82\xac", key::None},      // €
      {"\xf0\x9f\x98\x80", key::None},  // four-byte character
      {"\xe1", key::AltA},              // high bit without continuation: meta
      {"\xf1", key::alt('q')},
      {"\xb1", key::None},             // meta '1': Alt-digit
      {"\x81", key::None},
  };
  expectKeys(std::begin(utf8Cases), std::end(utf8Cases), true);
  const KeyCase eightBitCases[] = {
      {"\xe1", key::AltA}, {"\xcd", key::alt('m')}, {"\xb1", key::None}, {"\xc3", key::alt('c')},
  };
  expectKeys(std::begin(eightBitCases), std::end(eightBitCases), false);
  // Meta-a followed by a letter is two keys, not a broken character.
  KeyParse p = parse("\xe1x", false);
  EXPECT_EQ(p.key, key::AltA);
  EXPECT_EQ(p.consumed, 1u);
}

TEST(KeyParser, EveryPrefixOfASequenceWaitsForMore) {
  const std::string sequences[] = {
      "\x1b[A", "\x1bOP", "\x1b[15~", "\x1b[[A", "\x1b[1;2A", "\x1b[3;5~", "\x1b\x1b[A",
      "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x1b\xc3\xa9",
  };
  for (const std::string& s : sequences) {
    for (size_t n = 1; n < s.size(); ++n) {
      SCOPED_TRACE(printable(s.substr(0, n)));
      EXPECT_EQ(parse(s.substr(0, n), false).status, KeyParse::Status::Incomplete);
    }
  }
}

TEST(KeyParser, CutAndGarbageSequencesAreConsumedAsUnknown) {
  struct Case {
    std::string bytes;
    bool complete;
    int16_t key;
    size_t consumed;
  };
  const Case cases[] = {
      {"\x1b[1;", true, key::None, 4},             // cut short, nothing more came
      {"\x1b[1;2", true, key::None, 5},
      {"\x1b[[", true, key::None, 3},
      {"\x1bO1", true, key::None, 3},
      {"\x1b[12\x1b[A", false, key::None, 4},     // interrupted by the next key
      {"\x1b[1\r", false, key::None, 3},
      {"\x1b[?1;2c", true, key::None, 7},          // a terminal report we never asked for
      {"\x1b[<0;3;4M", true, key::None, 9},        // a mouse report
      {"\x1b[200~", true, key::None, 6},           // bracketed paste start
      {"\x1b[ q", true, key::None, 4},             // intermediate byte
      {"\x1b[27;5;13~", true, key::None, 10},      // modifyOtherKeys
      {"\x1bO\r", false, key::alt('o'), 2},        // Alt-O, then Enter
      {"\x1b\x1bx", false, key::Esc, 1},           // Esc, then Alt-x
      {"\x1b\x1b", true, key::Esc, 1},
      {"\x1b[" + std::string(40, '1') + "~", true, key::None, 35},  // overlong: cut off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(printable(c.bytes));
    KeyParse p = parse(c.bytes, c.complete);
    EXPECT_EQ(p.status, KeyParse::Status::Key);
    EXPECT_EQ(p.key, c.key);
    EXPECT_EQ(p.consumed, c.consumed);
  }
}

TEST(KeyParser, KeypadInApplicationMode) {
  const KeyCase cases[] = {
      {"\x1bOM", key::Enter}, {"\x1bOp", '0'}, {"\x1bOy", '9'}, {"\x1bOk", '+'},
      {"\x1bOm", '-'}, {"\x1bOj", '*'}, {"\x1bOo", '/'}, {"\x1bOn", '.'},
  };
  expectKeys(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace quillon
