#pragma once
// EntryTemplate: the compiled input template of an entry field. It decides
// which field positions accept which characters and which show fixed text.
//
// Template language, read element by element:
//   [...]  a character class (char_class.h) between brackets; commas only
//          separate, "\]" and "\," stand for those characters; at most 127
//          class characters are kept. An unterminated "[" ends the template:
//          the elements before it remain.
//   \c     the literal character c (a backslash at the very end is dropped)
//   .      any character
//   c      any other character is a literal of itself
// A text in matching double or single quotes loses the quotes first.
// A template has at most 255 elements; the rest of a longer text is ignored.
//
// Positions count elements from 0. Literal positions show their character
// and never hold input; the value of a field holds only the characters of
// the input positions, in order (the value index of a position).
//
// Templates are shared by every field that uses them (TemplateRef); the last
// holder frees the template.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tui/char_class.h"

namespace quillon {

struct TemplateElement {
  enum Kind : uint8_t { Literal = 1, Class = 2, AnyCharacter = 3 };

  Kind kind = Literal;
  uint8_t character = 0;            // the literal, or "." for any character
  std::unique_ptr<CharClass> set;   // kind Class only
};

class EntryTemplate;
using TemplateRef = std::shared_ptr<const EntryTemplate>;

class EntryTemplate {
 public:
  static constexpr int kMaxElements = 255;
  static constexpr int kMaxClassCharacters = 127;

  explicit EntryTemplate(std::string_view text);
  // A new shared template, or null when it cannot be allocated.
  static TemplateRef make(std::string_view text);

  // The text as compiled (without enclosing quotes).
  const std::string& text() const { return text_; }
  int16_t size() const { return static_cast<int16_t>(elements_.size()); }
  // REQUIRES: 0 <= position < size().
  const TemplateElement& element(int16_t position) const {
    return elements_[static_cast<size_t>(position)];
  }
  // Number of input (non-literal) positions: the length of a full value.
  int16_t inputCount() const { return inputCount_; }

  // True for a literal and for any position outside the template.
  bool isFixed(int16_t position) const;
  // Input positions before position; -1 outside the template or on a literal.
  int16_t valueIndex(int16_t position) const;
  // Literal: no; class: membership; any character: yes; outside: no.
  bool accepts(int16_t position, uint8_t c) const;
  // The first input position strictly after from in direction (+1 or -1);
  // -1 when there is none. from may lie outside the template.
  int16_t nextInputPosition(int16_t from, int16_t direction) const;
  // The display text, one character per element: literals show themselves,
  // input positions the next character of value or a blank once value is
  // used up.
  std::string format(std::string_view value) const;
  // format, cut after the position of the last input character that is not
  // a blank: "60601-" of a zip without its last four digits is "60601", a
  // telephone number without an extension loses its " x". "" when every
  // input character is blank.
  std::string formatFilled(std::string_view value) const;

 private:
  void append(TemplateElement e);
  // Reads the class whose "[" is at text_[at]; answers the position after
  // its "]", or npos when the text ends first.
  size_t readClass(size_t at);

  std::string text_;
  std::vector<TemplateElement> elements_;
  std::vector<int16_t> valueIndex_;  // per position, -1 for literals
  int16_t inputCount_ = 0;
};

}  // namespace quillon
