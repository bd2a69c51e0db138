/*
 * Logs each write, then copies it into two parallel row-major arrays, one of characters and one of
 * colours, starting at the 1-based cursor. The reading methods look into the same arrays, counting
 * rows and columns from 0.
 */
#include "platform/headless_display.h"

#include <algorithm>

namespace quillon {

HeadlessDisplay::HeadlessDisplay(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      chars_(static_cast<size_t>(rows * columns), ' '),
      attributes_(static_cast<size_t>(rows * columns), 7) {}

void HeadlessDisplay::setPosition(int row, int column) {
  row_ = std::clamp(row, 1, rows_);
  column_ = std::clamp(column, 1, columns_ + 1);
}

void HeadlessDisplay::position(int& row, int& column) const {
  row = row_;
  column = column_;
}

void HeadlessDisplay::write(const uint8_t* characters, int count) {
  // Logged before clipping, so the entry keeps even the characters the loop drops.
  writes_.push_back({row_, column_, color_,
                     std::string(reinterpret_cast<const char*>(characters),
                                 static_cast<size_t>(std::max(count, 0)))});
  // Text past the right edge is dropped, not wrapped: with 80 columns, five characters written at
  // column 78 fill 78 to 80 and leave the cursor at 81.
  for (int i = 0; i < count && column_ <= columns_; ++i, ++column_) {
    size_t at = static_cast<size_t>((row_ - 1) * columns_ + (column_ - 1));
    chars_[at] = characters[i];
    attributes_[at] = color_;
  }
}

uint8_t HeadlessDisplay::charAt(int row, int column) const {
  return chars_[static_cast<size_t>(row * columns_ + column)];
}

uint8_t HeadlessDisplay::attributeAt(int row, int column) const {
  return attributes_[static_cast<size_t>(row * columns_ + column)];
}

std::string HeadlessDisplay::rowText(int row) const {
  auto begin = chars_.begin() + row * columns_;
  return std::string(begin, begin + columns_);
}

bool HeadlessDisplay::contains(const std::string& text) const {
  for (int r = 0; r < rows_; ++r) {
    if (rowText(r).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace quillon
