/*
 * Keeps the number as fixed-width text in text_, from which both the screen and the data field are
 * served. An edit may leave a blank or a stray zero there, because it ends in display(), which
 * collects the digits and has rebuild() lay them out from the right again. load() goes through the
 * same rebuild(), while storedText() rearranges only a copy. The cursor is placed after display(),
 * since moveTo() reads the normalised text to skip blanks and the point.
 */
#include "tui/numeric_entry_field.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/keys.h"

namespace quillon {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps the text and its terminator within the kMaxLength + 1 bytes of text_: a Length of 25 is
// treated as 20, a negative one as 0.
int16_t cappedLength(const AbsDatField* field) {
  return std::clamp<int16_t>(field->Length(), 0, NumericEntryField::kMaxLength);
}
// Decimals that leave the point right of the sign position.
int16_t fittingDecimals(const AbsDatField* field, int16_t length) {
  // Length 4 with Decimals 5 keeps 2, which puts the point in column 1.
  const int16_t d = std::max<int16_t>(field->Decimals(), 0);
  return std::min<int16_t>(d, static_cast<int16_t>(std::max(length - 2, 0)));
}
}  // namespace

// The three members are computed from one another, so their declaration order in the class
// matters: length 10 with two decimals puts the point in 10 - 2 - 1 = 7.
NumericEntryField::NumericEntryField(WinContainer* parent, int16_t rows, int16_t columns,
                                     int16_t top, int16_t left, AbsDatField* field)
    : EntryField(parent, rows, columns, top, left, field),
      maxLength_(cappedLength(field)),
      decimals_(fittingDecimals(field, maxLength_)),
      point_(decimals_ > 0 ? static_cast<int16_t>(maxLength_ - decimals_ - 1) : -1) {
  std::memset(text_, ' ', static_cast<size_t>(maxLength_));
  if (field->query(fieldquery::HasValue)) {
    load();
  } else {
    reset();
  }
}

bool NumericEntryField::isA(std::string_view name) const {
  return name == "NumericEntryField" || EntryField::isA(name);
}

bool NumericEntryField::isDigitAt(int column) const {
  return column >= 0 && column < maxLength_ && isDigit(text_[column]);
}

std::string NumericEntryField::digits() const {
  std::string out;
  for (int i = 0; i < maxLength_; ++i) {
    if (isDigit(text_[i])) out += text_[i];
  }
  return out;
}

size_t NumericEntryField::digitRoom() const {
  // A numeric column holds a positive number as wide as itself: only a
  // negative one needs the sign position.
  const int room = maxLength_ - (point_ >= 0 ? 1 : 0) - (negative() ? 1 : 0);
  return static_cast<size_t>(std::max(room, 0));
}

void NumericEntryField::rebuild(bool negative, std::string_view digits) {
  if (maxLength_ == 0) return;
  size_t first = 0;
  while (first < digits.size() && digits[first] == '0') ++first;
  digits.remove_prefix(first);
  // From the right: the point, the digits, then "0" where a digit must
  // stand (left of the point, or the last column, and the fraction).
  const int units = point_ >= 0 ? point_ - 1 : maxLength_ - 1;
  // next walks the digits from last to first. With length 10 and the point in 7, 1234 puts 4 and 3
  // in columns 9 and 8, then 2 and 1 in 6 and 5.
  int next = static_cast<int>(digits.size()) - 1;
  for (int column = maxLength_ - 1; column >= 1; --column) {
    if (column == point_) {
      text_[column] = '.';
    } else if (next >= 0) {
      text_[column] = digits[static_cast<size_t>(next--)];
    } else {
      text_[column] = (column == units || (point_ >= 0 && column > point_)) ? '0' : ' ';
    }
  }
  if (negative) {
    text_[0] = '-';
  } else {
    text_[0] = next >= 0 ? digits[static_cast<size_t>(next)] : ' ';
  }
  text_[maxLength_] = '\0';
}

void NumericEntryField::display() {
  if (maxLength_ == 0) return;
  const bool minus = std::memchr(text_, '-', static_cast<size_t>(maxLength_)) != nullptr;
  rebuild(minus, digits());
  setFieldColor(minus ? attr::LightRed : fieldColor());
  const int width = std::max(lastColumn() - firstColumn() + 1, 0);
  writeAt(0, firstColumn(), std::string_view(text_, std::min<size_t>(maxLength_, width)),
          attribute());
}

void NumericEntryField::load() {
  char value[kMaxLength + 1] = {};
  field_->GetString(value, static_cast<int16_t>(maxLength_ + 1));
  // Integer and fraction digits, the fraction made exactly d digits long,
  // whatever form the value's text has.
  bool minus = false;
  bool inFraction = false;
  std::string whole;
  std::string fraction;
  for (const char* p = value; *p != '\0'; ++p) {
    if (*p == '-') minus = true;
    if (*p == '.') inFraction = true;
    if (isDigit(*p)) (inFraction ? fraction : whole) += *p;
  }
  // Cut, not rounded: with two decimals 239 becomes 23, and 5 becomes 50.
  fraction.resize(static_cast<size_t>(decimals_), '0');
  rebuild(minus, whole + fraction);
  display();
  moveTo(0, entryPoint());
  modified_ = false;
}

void NumericEntryField::storedText(char* out) const {
  std::memcpy(out, text_, static_cast<size_t>(maxLength_) + 1);
  if (!negative()) return;
  // Finds the first digit, to put the sign just before it. In -1234.56 at length 8 there is no
  // blank, so the sign lands in column 0 again; that is why the blank is written there first.
  int first = 1;
  while (first < maxLength_ && out[first] == ' ') ++first;
  out[0] = ' ';
  out[first - 1] = '-';
}

void NumericEntryField::store() {
  char value[kMaxLength + 1];
  storedText(value);
  field_->SetString(value);
  modified_ = false;
}

void NumericEntryField::reset() {
  std::memset(text_, ' ', static_cast<size_t>(maxLength_));
  text_[maxLength_] = '\0';
  display();
  // Typing starts at the entry point, as after a load.
  moveTo(0, entryPoint());
  // The blanks have become a zero by now, and validate() stores it only if the field counts as
  // modified.
  modified_ = true;
}

int16_t NumericEntryField::validate() {
  if (refused(text_)) return -1;
  if (modified_) store();
  return 0;
}

int16_t NumericEntryField::moveTo(int16_t row, int16_t column) {
  if (row != 0 || column < 0 || column > maxLength_) return -1;
  if (column == 0 && negative()) column = 1;
  if (maxLength_ > 0 && text_[0] == ' ' && text_[maxLength_ - 1] == ' ') {
    column = maxLength_;
  } else {
    while (column < maxLength_ && text_[column] == ' ') ++column;
    // With the point in 7 and length 10, a move from 6 goes on to 10, a move back from 8 goes to
    // 6.
    if (column == point_) column = column > cursorColumn_ ? maxLength_ : column - 1;
  }
  return EntryField::moveTo(row, column);
}

int16_t NumericEntryField::putChar(uint8_t c) {
  // Tested before editable(), so that Enter still leaves a read-only field.
  if (c == key::Enter) {
    newLine();
    return 0;
  }
  if (!editable()) return -1;
  const int16_t column = cursorColumn_;
  int16_t moveTarget = -1;
  if (isDigit(static_cast<char>(c))) {
    if (column == entryPoint()) {
      // The digits move left and the new one comes in last, unless that
      // would push out one that counts. Leading zeros (the one shown
      // before the point, those of a fraction) take no room.
      std::string shifted = digits() + static_cast<char>(c);
      // For all zeros find_first_not_of gives npos; min() turns that into the whole length, and
      // the empty string that remains is shown as zero.
      shifted.erase(0, std::min(shifted.find_first_not_of('0'), shifted.size()));
      if (shifted.size() > digitRoom()) return -1;
      rebuild(negative(), shifted);
    } else if (isDigitAt(column) || (column > 0 && column != point_)) {
      text_[column] = static_cast<char>(c);
      moveTarget = static_cast<int16_t>(column + 1);
    } else {
      return -1;
    }
  } else if (c == '-') {
    if (isDigitAt(0)) return -1;  // no room for the sign
    text_[0] = '-';
  } else if (c == '+') {
    if (text_[0] == '-') text_[0] = ' ';
  } else if (c == '.') {
    if (decimals_ == 0) return -1;
    if (column == point_) {
      moveTarget = static_cast<int16_t>(column + 1);
    } else if (column < point_) {
      // Keeps the digits left of the cursor and the next decimals_ digits as the fraction. In
      // 1234.56 with the cursor on the 4 (column 6), from is 8, steps over the point to 9, and
      // 123.45 remains.
      int from = column + decimals_;
      if (from > point_) ++from;
      for (int i = from; i < maxLength_; ++i) text_[i] = ' ';
      moveTarget = static_cast<int16_t>(point_ + 1);
    }
  } else {
    return -1;
  }
  display();
  if (moveTarget >= 0) moveTo(0, moveTarget);
  changed();
  return 0;
}

int16_t NumericEntryField::insertChar(uint8_t c) { return putChar(c); }

int16_t NumericEntryField::deleteChar() {
  if (!editable()) return -1;
  const int16_t column = cursorColumn_;
  if (column == entryPoint()) {
    text_[maxLength_ - 1] = ' ';
    display();
  } else {
    if (column < 0 || column > maxLength_ || column == point_) return -1;
    text_[column] = ' ';
    display();
    // Closing the gap leaves this column blank when the leading digit goes; the cursor then moves
    // right, onto the number.
    if (text_[column] == ' ') moveTo(0, static_cast<int16_t>(column + 1));
  }
  changed();
  return 0;
}

void NumericEntryField::newLine() {
  if (parent() != nullptr) parent()->cycleFocus(+1);
}

}  // namespace quillon
