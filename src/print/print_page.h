#pragma once
// PrintPage: a page-sized character buffer that printing code fills by
// position and then writes to a destination, one page at a time.
//
// The text is lines x columns characters of code page 437, blank when
// cleared; line i starts at i * (columns + 2) of the buffer and holds its
// characters, a line feed and a zero. Everything put on the page is cut at
// its edges: characters beyond the last column or left of column 0, and
// lines outside 0 .. lines - 1, are not written, without an error.
//
// A page whose lines or columns would be 0 or less, or whose text would
// need more than 65,535 bytes (or cannot be allocated), has no text and 0
// lines and 0 columns: all it ever prints is its margins.
//
// Printed, a page is: a line end per line of top margin; each line with
// the left margin as blanks before it and its trailing blanks kept; then a
// form feed (0x0C) when the flag is set, otherwise a line end per line of
// bottom margin. Line ends are CR LF; the characters go through the
// stream's character set (platform/print_stream.h).
//
// The page also keeps the field placeholders a print script puts on it
// (print_script.h); clearing the page deletes them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_item.h"

namespace quillon {

class PrintOpts;
class PrintStream;

// Line characters of code page 437.
namespace linechar {
constexpr uint8_t SingleH = 0xC4;
constexpr uint8_t SingleV = 0xB3;
constexpr uint8_t DoubleH = 0xCD;
constexpr uint8_t DoubleV = 0xBA;
constexpr uint8_t Cross = 0xC5;            // single over single
constexpr uint8_t DoubleHSingleV = 0xD8;   // double horizontal, single vertical
constexpr uint8_t SingleHDoubleV = 0xD7;   // single horizontal, double vertical
constexpr uint8_t DoubleCross = 0xCE;
constexpr uint8_t TopLeft = 0xDA;
constexpr uint8_t TopRight = 0xBF;
constexpr uint8_t BottomLeft = 0xC0;
constexpr uint8_t BottomRight = 0xD9;
}  // namespace linechar

class PrintPage {
 public:
  static constexpr int32_t kMaxTextBytes = 65535;
  static constexpr size_t kItemGrowth = 8;

  // lines = lines per page - (top + bottom margin), columns = columns -
  // (left + right margin); margins and form feed from the options.
  explicit PrintPage(const PrintOpts& options);
  // All margins 0, form feed on (a sheet of labels, a label).
  PrintPage(int16_t lines, int16_t columns);
  PrintPage(const PrintPage&) = delete;
  PrintPage& operator=(const PrintPage&) = delete;

  int16_t lines() const { return lines_; }
  int16_t columns() const { return columns_; }
  bool hasText() const { return text_ != nullptr; }
  bool formFeed() const { return formFeed_; }
  void setFormFeed(bool on) { formFeed_ = on; }
  int16_t topMargin() const { return top_; }
  int16_t leftMargin() const { return left_; }
  int16_t rightMargin() const { return right_; }
  int16_t bottomMargin() const { return bottom_; }

  // The characters of line (columns of them, no line feed); "" for a line
  // outside the page.
  std::string_view line(int16_t line) const;
  // The character at (line, column); 0 outside the page.
  uint8_t at(int16_t line, int16_t column) const;

  // Every line blank again; the placeholders are deleted.
  void clear();

  // The text from column on. A column at or beyond the width writes
  // nothing.
  void putText(std::string_view text, int16_t line, int16_t column);
  // Starts at column - length / 2, or at 0 when length / 2 is not less
  // than column.
  void putCentred(std::string_view text, int16_t line, int16_t column);
  // Ends just before column: starts at column - length.
  void putRight(std::string_view text, int16_t line, int16_t column);
  // One of the three by alignment (align::Plain, Centred, Right); any
  // other alignment writes nothing.
  void put(std::string_view text, int16_t line, int16_t column, int16_t alignment);
  // The source's lines, so that its (0, 0) lands at (line, column).
  void putBlock(const PrintPage& source, int16_t line, int16_t column);

  // Line character ch on row from c1 up to c2 (nothing when c1 > c2). A
  // single or double horizontal line over a vertical line writes the
  // junction: over 0xB3, 0xC5 (single) or 0xD8 (double); over 0xBA, 0xD7
  // (single) or 0xCE (double).
  void horizontalLine(int16_t row, int16_t c1, int16_t c2, uint8_t ch = linechar::SingleH);
  // Line character ch in column from r1 up to r2. A single or double
  // vertical line over a horizontal line writes the junction: over 0xC4,
  // 0xC5 (single) or 0xD7 (double); over 0xCD, 0xD8 (single) or 0xCE
  // (double).
  void verticalLine(int16_t column, int16_t r1, int16_t r2, uint8_t ch = linechar::SingleV);
  // Single lines on rows r1 and r2 from c1 to c2, in columns c1 and c2
  // from r1 to r2 (with the junctions), then the four corners.
  void box(int16_t r1, int16_t c1, int16_t r2, int16_t c2);

  // The placeholders, in the order they were added.
  const std::vector<PrintItem>& items() const { return items_; }
  void addItem(const PrintItem& item);

  // Opens destination (PrintStream::open: a port name or a file, appended
  // to), writes the page and closes it (a job of many pages: print_job.h). 0, or -1 when the destination
  // cannot be opened or the page cannot be written in full.
  int16_t print(const char* destination);
  // Writes the page into an open stream: 0, or -1 when the write failed.
  int16_t print(PrintStream& out);

 private:
  PrintPage(int16_t lines, int16_t columns, int16_t top, int16_t left, int16_t right,
            int16_t bottom, bool formFeed);
  char* lineStart(int line) { return text_.get() + static_cast<size_t>(line) * stride(); }
  const char* lineStart(int line) const {
    return text_.get() + static_cast<size_t>(line) * stride();
  }
  size_t stride() const { return static_cast<size_t>(columns_) + 2; }
  // text from column start on (start may be negative), cut at both edges.
  void writeClipped(std::string_view text, int line, int start);
  void setCell(int line, int column, uint8_t ch);

  int16_t lines_ = 0;
  int16_t columns_ = 0;
  int16_t top_ = 0;
  int16_t left_ = 0;
  int16_t right_ = 0;
  int16_t bottom_ = 0;
  bool formFeed_ = false;
  std::unique_ptr<char[]> text_;
  std::vector<PrintItem> items_;
  std::string output_;  // the bytes of the last page printed, kept for reuse
};

}  // namespace quillon
