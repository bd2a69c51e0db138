/*
 * Compiles the text once, in the constructor, into one element per field position, with a parallel
 * table of value indexes beside it. The parsing loop and readClass both add through append, which
 * keeps the two vectors the same length and counts the input positions. The position queries rest
 * on these tables, and format walks the elements with a separate index into the value. No method
 * changes a template after construction, so fields can share it as const.
 */
#include "tui/entry_template.h"

#include <new>

namespace quillon {

EntryTemplate::EntryTemplate(std::string_view text) {
  // The length check comes first: a lone quote would otherwise match itself as both ends, and
  // empty text has no first character.
  if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0]) {
    text = text.substr(1, text.size() - 2);
  }
  text_.assign(text);
  elements_.reserve(8);
  size_t i = 0;
  while (i < text_.size() && size() < kMaxElements) {
    const char c = text_[i];
    if (c == '[') {
      i = readClass(i);
      if (i == std::string::npos) break;
    } else if (c == '\\') {
      if (i + 1 < text_.size()) {
        append({TemplateElement::Literal, static_cast<uint8_t>(text_[i + 1]), nullptr});
      }
      // At a final backslash this steps past the end, which ends the loop with nothing appended.
      i += 2;
    } else if (c == '.') {
      append({TemplateElement::AnyCharacter, '.', nullptr});
      ++i;
    } else {
      append({TemplateElement::Literal, static_cast<uint8_t>(c), nullptr});
      ++i;
    }
  }
}

TemplateRef EntryTemplate::make(std::string_view text) {
  EntryTemplate* t = new (std::nothrow) EntryTemplate(text);
  return TemplateRef(t);
}

size_t EntryTemplate::readClass(size_t at) {
  std::string members;
  size_t i = at + 1;
  for (;;) {
    if (i >= text_.size()) return std::string::npos;
    const char c = text_[i];
    if (c == ']') break;
    if (c == ',') {
      ++i;
      continue;
    }
    // A backslash pair stays together so the class keeps it literal; this
    // also keeps "\]" from closing the class.
    const size_t n = (c == '\\' && i + 1 < text_.size()) ? 2 : 1;
    // The backslash counts towards the limit. A pair that no longer fits is dropped whole, and the
    // scan goes on so that the closing bracket is still found.
    if (members.size() + n <= kMaxClassCharacters) members.append(text_, i, n);
    i += n;
  }
  auto set = std::unique_ptr<CharClass>(new (std::nothrow) CharClass);
  if (set) {
    set->compile(members);
    append({TemplateElement::Class, 0, std::move(set)});
  }
  return i + 1;
}

void EntryTemplate::append(TemplateElement e) {
  // The count is read before it is raised: a class, a literal and a class get 0, -1 and 1.
  valueIndex_.push_back(e.kind == TemplateElement::Literal ? -1 : inputCount_);
  if (e.kind != TemplateElement::Literal) ++inputCount_;
  elements_.push_back(std::move(e));
}

bool EntryTemplate::isFixed(int16_t position) const { return valueIndex(position) < 0; }

int16_t EntryTemplate::valueIndex(int16_t position) const {
  if (position < 0 || position >= size()) return -1;
  return valueIndex_[static_cast<size_t>(position)];
}

bool EntryTemplate::accepts(int16_t position, uint8_t c) const {
  if (position < 0 || position >= size()) return false;
  const TemplateElement& e = element(position);
  switch (e.kind) {
    case TemplateElement::Class:
      return e.set->contains(c);
    case TemplateElement::AnyCharacter:
      return true;
    case TemplateElement::Literal:
      break;
  }
  return false;
}

int16_t EntryTemplate::nextInputPosition(int16_t from, int16_t direction) const {
  if (direction == 0) return -1;
  const int step = direction > 0 ? 1 : -1;
  // An int, so that from + step cannot overflow int16_t. A start far outside is pulled to the near
  // end: from 200 leftwards in ten elements, 199 becomes 9.
  int p = from + step;
  if (p < 0 && step > 0) p = 0;
  if (p >= size() && step < 0) p = size() - 1;
  for (; p >= 0 && p < size(); p += step) {
    if (!isFixed(static_cast<int16_t>(p))) return static_cast<int16_t>(p);
  }
  return -1;
}

std::string EntryTemplate::format(std::string_view value) const {
  std::string shown;
  shown.reserve(elements_.size());
  size_t next = 0;
  for (const TemplateElement& e : elements_) {
    if (e.kind == TemplateElement::Literal) {
      shown += static_cast<char>(e.character);
    } else {
      shown += next < value.size() ? value[next++] : ' ';
    }
  }
  return shown;
}

std::string EntryTemplate::formatFilled(std::string_view value) const {
  std::string shown = format(value);
  size_t end = 0;
  size_t next = 0;
  // Stops when value is used up, so blanks added by format do not move end. With ten telephone
  // digits and five blanks the last digit is at position 12, so end becomes 13 and the " x" is
  // cut.
  for (size_t pos = 0; pos < elements_.size() && next < value.size(); ++pos) {
    if (elements_[pos].kind == TemplateElement::Literal) continue;
    if (value[next++] != ' ') end = pos + 1;
  }
  shown.resize(end);
  return shown;
}

}  // namespace quillon
