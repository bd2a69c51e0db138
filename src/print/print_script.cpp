/*
 * Turns each line of a script into at most one call on the page. The first character after
 * trimming chooses the command, and a cursor handed over by value parses the rest. A command
 * touches the page only after its whole line has parsed, so a line in error changes nothing,
 * whereas a script that stops keeps what its earlier lines drew. Texts, boxes and placeholders are
 * written column first but passed on row first, so their handlers swap the two.
 */
#include "print/print_script.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/text_file.h"
#include "print/print_item.h"
#include "print/print_page.h"

namespace quillon {

namespace {

constexpr size_t kLinePiece = 255;
constexpr int16_t kMaxNumber = INT16_MAX;  // larger numbers lie off every page

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A cursor over the rest of one command line.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  }
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  void advance() { ++pos_; }
  bool take(char c) {
    // At the end peek gives a zero, so the atEnd test keeps take('\0') from matching there and
    // moving past the text.
    if (peek() != c || atEnd()) return false;
    ++pos_;
    return true;
  }
  // Blanks, at least one digit, blanks. Values beyond 32767 read as 32767.
  bool number(int16_t* out) {
    skipBlanks();
    int value = 0;
    const size_t start = pos_;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // Clamped at each digit, so the product is at most 32767 * 10 + 9 and cannot overflow
      // however many digits follow: 99999 goes 9999, then 32767.
      value = std::min(value * 10 + (text_[pos_] - '0'), static_cast<int>(kMaxNumber));
      ++pos_;
    }
    if (pos_ == start) return false;
    skipBlanks();
    *out = static_cast<int16_t>(value);
    return true;
  }
  // Blanks, 1 to 11 letters, digits or "_", blanks.
  bool name(std::string_view* out) {
    skipBlanks();
    const size_t start = pos_;
    while (!atEnd() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                        text_[pos_] == '_')) {
      ++pos_;
    }
    const size_t length = pos_ - start;
    if (length == 0 || length > PrintItem::kMaxName) return false;
    *out = text_.substr(start, length);
    skipBlanks();
    return true;
  }
  // number "," number ...: n numbers separated by commas.
  bool numbers(int16_t* out, int n) {
    for (int i = 0; i < n; ++i) {
      // The number before has already skipped the blanks in front of the comma. A surplus number
      // is left unread for the caller's end check to refuse.
      if (i > 0 && !take(',')) return false;
      if (!number(&out[i])) return false;
    }
    return true;
  }
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

int16_t textCommand(PrintPage& page, Cursor in) {
  int16_t alignment = align::Plain;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(in.peek())));
  // The letter must directly follow the at sign: in "@ C1,1:x" the blank leaves the alignment
  // plain and numbers then fails on C.
  if (letter == 'C' || letter == 'R') {
    alignment = letter == 'C' ? align::Centred : align::Right;
    in.advance();
  }
  int16_t at[2];  // column, row
  if (!in.numbers(at, 2) || !in.take(':')) return -1;
  in.skipBlanks();
  const std::string_view text = in.rest();
  // Trailing blanks went with the trimming of the line, so a text of blanks alone ends up empty
  // here.
  if (text.empty()) return -1;
  page.put(text, at[1], at[0], alignment);
  return 0;
}

int16_t boxCommand(PrintPage& page, Cursor in) {
  int16_t n[4];  // column1, row1, column2, row2
  if (!in.numbers(n, 4) || !in.take(']') || !in.atEnd()) return -1;
  // "[0,0,5,2]" becomes box(0, 0, 2, 5): rows 0 to 2, columns 0 to 5.
  page.box(n[1], n[0], n[3], n[2]);
  return 0;
}

int16_t horizontalCommand(PrintPage& page, Cursor in) {
  int16_t n[3];  // row, column1, column2
  if (!in.numbers(n, 3) || !in.atEnd()) return -1;
  page.horizontalLine(n[0], n[1], n[2], linechar::SingleH);
  return 0;
}

int16_t verticalCommand(PrintPage& page, Cursor in) {
  int16_t n[3];  // column, row1, row2
  if (!in.numbers(n, 3) || !in.atEnd()) return -1;
  page.verticalLine(n[0], n[1], n[2], linechar::SingleV);
  return 0;
}

int16_t placeholderCommand(PrintPage& page, Cursor in) {
  in.skipBlanks();
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(in.peek())));
  if (letter != 'P' && letter != 'C' && letter != 'R') return -1;
  in.advance();
  int16_t at[2];  // column, row
  std::string_view alias;
  std::string_view field;
  if (!in.numbers(at, 2) || !in.take('(') || !in.name(&alias) || !in.take(':') ||
      !in.name(&field)) {
    return -1;
  }
  int16_t width = 0;
  // A colon commits the line to a width from 0 to 79; 99999 reads as 32767 and is still refused.
  // Without the colon the width stays 0.
  if (in.take(':') && (!in.number(&width) || width > PrintItem::kMaxWidth)) return -1;
  if (!in.take(')') || !in.atEnd()) return -1;
  // The upper-cased letter itself serves as the alignment value.
  page.addItem(PrintItem(alias, field, letter, at[1], at[0], width));
  return 0;
}

}  // namespace

int16_t runScriptLine(PrintPage& page, std::string_view line) {
  // Text files hold no zero bytes: a line with one is from a binary file.
  if (line.find('\0') != std::string_view::npos) return -1;
  line = trimmed(line);
  if (line.empty() || line.front() == ';') return 0;
  const Cursor rest(line.substr(1));
  switch (line.front()) {
    case '@':
      return textCommand(page, rest);
    case '[':
      return boxCommand(page, rest);
    case '-':
      return horizontalCommand(page, rest);
    case '|':
      return verticalCommand(page, rest);
    case '$':
      return placeholderCommand(page, rest);
    default:
      return -1;
  }
}

int16_t runScript(PrintPage& page, const char* fileName) {
  TextReader in;
  if (fileName == nullptr || in.open(fileName) != 0) return -1;
  std::string piece;
  while (in.readLine(&piece, kLinePiece)) {
    if (runScriptLine(page, piece) != 0) return -1;
  }
  // readLine also ends the loop when reading fails, so only error() tells a finished script from a
  // broken read.
  return in.error() == 0 ? int16_t{0} : int16_t{-1};
}

}  // namespace quillon
