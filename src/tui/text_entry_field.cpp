/*
 * Keeps the text being edited in a buffer of its own, separate from both the data field and the
 * window's cells. load copies the field's value in, the editing methods change the buffer and
 * redraw from it, and validate writes it back with store if it was modified and not refused. With
 * a template, the cursor stops only at input positions and a column is translated to an index in
 * the value; without one, column and index are the same. The buffer may be null when its
 * allocation failed, so methods test it before use.
 */
#include "tui/text_entry_field.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/keys.h"

namespace quillon {

namespace {
bool isWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool isBlank(const char* s) {
  for (; *s != '\0'; ++s) {
    if (!isWhitespace(*s)) return false;
  }
  return true;
}
// Removes trailing and, with leading, leading whitespace in place; true
// when it changed s.
bool trimInPlace(char* s, bool leading) {
  // With leading set, " ab " gives begin 1 and end 3, so two characters move to the front and the
  // terminator goes to index 2. A string of blanks becomes empty.
  const size_t length = std::strlen(s);
  size_t begin = 0;
  while (leading && begin < length && isWhitespace(s[begin])) ++begin;
  size_t end = length;
  while (end > begin && isWhitespace(s[end - 1])) --end;
  if (begin == 0 && end == length) return false;
  std::memmove(s, s + begin, end - begin);
  s[end - begin] = '\0';
  return true;
}
}  // namespace

TextEntryField::TextEntryField(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                               int16_t left, AbsDatField* field)
    : EntryField(parent, rows, columns, top, left, field),
      maxLength_(std::max<int16_t>(field->Length(), 0)),
      text_(new (std::nothrow) char[static_cast<size_t>(maxLength_) + 1]()),
      template_(field->templateRef()) {
  if (template_) moveTo(0, homeColumn());
  if (field->query(fieldquery::HasValue)) {
    load();
  } else {
    // The new buffer is all zeros, so reset returns early without drawing or reporting a change;
    // display then draws the empty field.
    reset();
    display();
  }
}

bool TextEntryField::isA(std::string_view name) const {
  return name == "TextEntryField" || EntryField::isA(name);
}

int16_t TextEntryField::length() const {
  return text_ ? static_cast<int16_t>(strnlen(text_.get(), static_cast<size_t>(maxLength_))) : 0;
}

int16_t TextEntryField::valueIndexAt(int16_t column) const {
  return template_ ? template_->valueIndex(column) : column;
}

int16_t TextEntryField::homeColumn() const {
  if (!template_) return firstColumn();
  // Starting at -1 lets column 0 itself be found when it is an input position.
  const int16_t p = template_->nextInputPosition(-1, +1);
  // A field narrower than its template may not reach the first input.
  return p >= 0 && p <= lastColumn() ? p : firstColumn();
}

int16_t TextEntryField::moveTo(int16_t row, int16_t column) {
  // The cursor cannot pass the end of the text: with "abc", a move to column 5 ends at 3.
  if (!template_) return EntryField::moveTo(row, std::min(column, length()));
  if (column < 0 || column >= template_->size()) return -1;
  if (template_->isFixed(column)) {
    // Literals are skipped in the direction of travel. In a date such as 2000/01/01, going right
    // from column 3 to the slash at 4 lands on 5, and going left from 5 lands on 3. If no input
    // lies that way, the other direction is tried.
    const int16_t first = (column == 0 || column >= cursorColumn_) ? +1 : -1;
    int16_t p = template_->nextInputPosition(column, first);
    if (p < 0) p = template_->nextInputPosition(column, static_cast<int16_t>(-first));
    if (p < 0) return -1;
    column = p;
  }
  return EntryField::moveTo(row, column);
}

// Answers 0 when c may be stored at the cursor and -1 otherwise, without changing anything.
// Callers rely on it for the bounds of the buffer.
int16_t TextEntryField::check(uint8_t c) const {
  if (!text_ || readOnly_) return -1;
  // Only printable characters can be held (and reach a data field).
  if (c < 32 || c == 127) return -1;
  if (!template_) return cursorColumn_ < maxLength_ ? 0 : -1;
  if (!template_->accepts(cursorColumn_, c)) return -1;
  const int16_t index = template_->valueIndex(cursorColumn_);
  return index >= 0 && index < maxLength_ ? 0 : -1;
}

int16_t TextEntryField::putChar(uint8_t c) {
  if (c == key::Enter) {
    newLine();
    return 0;
  }
  if (check(c) != 0) return -1;
  const int16_t index = valueIndexAt(cursorColumn_);
  const int16_t n = length();
  // A template lets the cursor go past the end of the value: the gap is
  // blanks, as the field shows it.
  if (index > n) std::memset(text_.get() + n, ' ', static_cast<size_t>(index - n));
  text_[static_cast<size_t>(index)] = static_cast<char>(c);
  if (index >= n) text_[static_cast<size_t>(index) + 1] = '\0';
  EntryField::putChar(c);
  changed();
  return 0;
}

int16_t TextEntryField::insertChar(uint8_t c) {
  // Template positions are fixed, so nothing can shift and the character overwrites instead.
  if (template_) return putChar(c);
  if (c == key::Enter) {
    newLine();
    return 0;
  }
  if (check(c) != 0) return -1;
  const int16_t column = cursorColumn_;
  int16_t n = length();
  if (column > n) {
    // The text was shortened under the cursor (clear, say): blanks up to it.
    std::memset(text_.get() + n, ' ', static_cast<size_t>(column - n));
    n = column;
    text_[static_cast<size_t>(n)] = '\0';
  }
  // With a maximum of 5, inserting 'x' at column 1 of "abcd " drops the blank and gives "axbcd",
  // while "abcde" refuses it. check has ensured that the column is below the maximum, so n is at
  // least 1 here.
  if (n >= maxLength_) {
    // A trailing blank holds nothing: it gives way; any other character
    // would be lost, so the insertion is refused.
    if (text_[static_cast<size_t>(n) - 1] != ' ') return -1;
    text_[static_cast<size_t>(--n)] = '\0';
  }
  char* at = text_.get() + column;
  // The extra byte moves the terminator along with the tail.
  std::memmove(at + 1, at, static_cast<size_t>(n - column) + 1);
  *at = static_cast<char>(c);
  display();
  // When the cursor cannot advance, entry continues on the next row or in the next field.
  if (moveTo(cursorRow_, static_cast<int16_t>(column + 1)) != 0) newLine();
  changed();
  return 0;
}

int16_t TextEntryField::deleteChar() {
  if (!text_ || readOnly_) return -1;
  const int16_t index = valueIndexAt(cursorColumn_);
  const int16_t n = length();
  if (index < 0 || index >= n) return -1;
  char* at = text_.get() + index;
  // n - index bytes are the characters after the deleted one plus the terminator.
  std::memmove(at, at + 1, static_cast<size_t>(n - index));
  display();
  changed();
  return 0;
}

void TextEntryField::clearToEndOfLine() {
  if (!text_ || readOnly_) return;
  const int16_t index = valueIndexAt(cursorColumn_);
  if (index < 0 || index >= length()) return;
  text_[static_cast<size_t>(index)] = '\0';
  display();
  changed();
}

int16_t TextEntryField::clear() {
  if (readOnly_) return -1;
  const int16_t result = EntryField::clear();
  reset();
  // Needed even after reset, which draws nothing when the value was already blank.
  display();  // the literals of a template come back
  return result;
}

int16_t TextEntryField::clearAndHome() {
  if (readOnly_) return -1;
  clear();
  moveTo(firstRow(), firstColumn());
  return 0;
}

void TextEntryField::newLine() {
  // The cursor goes home before the focus moves on, so the field is left with its cursor at the
  // start.
  cursorColumn_ = homeColumn();
  if (cursorRow_ < lastRow()) {
    ++cursorRow_;
    placeCursor();
  } else {
    placeCursor();
    if (parent() != nullptr) parent()->cycleFocus(+1);
  }
}

bool TextEntryField::handleKey(KeyBMsg& m) {
  if (m.key() == key::End && template_) {
    // End goes to the last input position of the template, not to the end of the typed text, and
    // the key counts as handled even if there is none.
    const int16_t last = template_->nextInputPosition(template_->size(), -1);
    if (last >= 0) moveTo(cursorRow_, last);
    return true;
  }
  return EntryField::handleKey(m);
}

// Blanks are trimmed before the emptiness test, so a required field holding only blanks fails. A
// -1 leaves the data field untouched, since store comes last.
int16_t TextEntryField::validate() {
  if (required_) {
    if (!text_) return -1;
    // Under a template a leading blank holds a position: moving the rest
    // left would put characters where they do not belong.
    if (trimInPlace(text_.get(), !template_)) {
      display();
      // Trimming may have shortened the text under the cursor; without a template this pulls it
      // back to the new end.
      moveTo(cursorRow_, cursorColumn_);
    }
    if (text_[0] == '\0') return -1;
  }
  if (text_ && refused(text_.get())) return -1;
  if (modified_) store();
  return 0;
}

void TextEntryField::display() {
  if (!text_) return;
  std::string shown = template_ ? template_->format(text_.get()) : std::string(text_.get());
  // Padding erases the rest of a longer earlier text, and cutting keeps the output inside the
  // field. The lower bound of 0 prevents a negative width from becoming a huge size.
  shown.resize(static_cast<size_t>(std::max(lastColumn() - firstColumn() + 1, 0)), ' ');
  writeAt(0, firstColumn(), shown, attribute());
}

void TextEntryField::load() {
  modified_ = false;
  if (!text_) return;
  // The size passed includes room for the terminator, which is then set again at the very end as a
  // bound.
  field_->GetString(text_.get(), static_cast<int16_t>(maxLength_ + 1));
  text_[static_cast<size_t>(maxLength_)] = '\0';
  // If no position can be reached through moveTo, the cursor is set directly so that it is still
  // defined.
  if (moveTo(0, 0) != 0) {
    cursorRow_ = 0;
    cursorColumn_ = firstColumn();
  }
  display();
}

void TextEntryField::store() {
  modified_ = false;
  if (text_) field_->SetString(text_.get());
}

void TextEntryField::reset() {
  if (!text_) return;
  // Terminated first, so that isBlank cannot read beyond the buffer. A value that is already blank
  // is not reported as a change.
  text_[static_cast<size_t>(maxLength_)] = '\0';
  if (isBlank(text_.get())) return;
  std::memset(text_.get(), 0, static_cast<size_t>(maxLength_) + 1);
  display();
  changed();
}

}  // namespace quillon
