#include "shell/help_text_layout.h"

#include <algorithm>

namespace quillon {

namespace {

bool isBreak(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The colour of a hexadecimal digit, -1 for any other character.
int colourOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The length the word starting at `from` takes on a line.
size_t wordLength(std::string_view text, size_t from) {
  size_t length = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (isBreak(c)) break;
    if (c != '\\') {
      ++length;
      continue;
    }
    if (i + 1 >= text.size()) break;  // a lone backslash at the end
    const char next = text[i + 1];
    if (next == 'n') break;
    if (colourOf(next) < 0) ++length;
    ++i;
  }
  return length;
}

class Layouter {
 public:
  Layouter(int16_t width, int16_t height, uint8_t attribute)
      : width_(width), height_(height), attribute_(attribute) {
    out_.finalAttribute = attribute;
  }

  // False once the area is full.
  bool put(char c) {
    if (column_ >= width_) newLine();
    if (row_ >= height_ || width_ <= 0) {
      out_.truncated = true;
      return false;
    }
    if (!runOpen_ || out_.runs.back().text.size() >= kMaxRun) {
      out_.runs.push_back(HelpTextRun{row_, column_, attribute_, {}});
      runOpen_ = true;
    }
    out_.runs.back().text.push_back(c);
    ++column_;
    out_.rowsUsed = static_cast<int16_t>(row_ + 1);
    return true;
  }
  // Below the last row the layout only stays full.
  void newLine() {
    if (row_ < height_) ++row_;
    column_ = 0;
    runOpen_ = false;
  }
  void setColour(uint8_t colour) {
    if (colour == attribute_) return;
    attribute_ = colour;
    out_.finalAttribute = colour;
    runOpen_ = false;
  }
  // A word break before a word of `length`.
  void wordBreak(size_t length) {
    if (column_ == 0) return;
    const size_t room = column_ < width_ ? static_cast<size_t>(width_ - column_) : 0;
    if (length < room) {
      put(' ');
    } else {
      newLine();
    }
  }
  HelpTextLayout take() { return std::move(out_); }

 private:
  int16_t width_;
  int16_t height_;
  uint8_t attribute_;
  int16_t row_ = 0;
  int16_t column_ = 0;
  bool runOpen_ = false;  // the last run takes the next character
  HelpTextLayout out_;
};

}  // namespace

HelpTextLayout layoutHelpText(std::string_view text, int16_t width, int16_t height,
                              uint8_t attribute) {
  Layouter layout(width, height, attribute);
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (isBreak(c)) {
      ++i;
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;  // one line end
      layout.wordBreak(wordLength(text, i));
      continue;
    }
    if (c != '\\') {
      if (!layout.put(c)) break;
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) break;  // a lone backslash at the end
    const char next = text[i + 1];
    i += 2;
    if (next == 'n') {
      layout.newLine();
    } else if (const int colour = colourOf(next); colour >= 0) {
      layout.setColour(static_cast<uint8_t>(colour));
    } else if (!layout.put(next)) {
      break;
    }
  }
  return layout.take();
}

}  // namespace quillon
