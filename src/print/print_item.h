#pragma once
// PrintItem: a field placeholder of a print script, kept in the print
// page's item list until the page is cleared. fillFromRecord
// (fill_from_record.h) renders the record's values into the placeholders
// whose alias and field name match.
//
//   alias, field  names of at most 11 characters
//   alignment     align::Plain (the text starts at the column),
//                 align::Centred (centred on it), align::Right (the text
//                 ends just before it); 0 marks an invalid placeholder
//   row, column   page position, from 0
//   width         0: no limit; otherwise the most characters shown (< 80)

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillon {

namespace align {
constexpr int16_t Plain = 'P';
constexpr int16_t Centred = 'C';
constexpr int16_t Right = 'R';
}  // namespace align

class PrintPage;

class PrintItem {
 public:
  static constexpr size_t kMaxName = 11;
  static constexpr int16_t kMaxWidth = 79;  // widths must stay below 80

  // Names are cut to 11 characters.
  PrintItem(std::string_view alias, std::string_view field, int16_t alignment, int16_t row,
            int16_t column, int16_t width);

  // Writes text on page: at most 79 characters of it, trimmed of blanks at
  // both ends; with a width, the last width characters of a longer text
  // for align::Right and the first width characters otherwise; then put at
  // (row, column) with the alignment (PrintPage::put).
  void render(PrintPage& page, std::string_view text) const;

  const char* alias() const { return alias_; }
  const char* field() const { return field_; }
  int16_t alignment() const { return alignment_; }
  int16_t row() const { return row_; }
  int16_t column() const { return column_; }
  int16_t width() const { return width_; }

 private:
  char alias_[kMaxName + 1] = {};
  char field_[kMaxName + 1] = {};
  int16_t alignment_;
  int16_t row_;
  int16_t column_;
  int16_t width_;
};

}  // namespace quillon
