/*
 * Holds one page as a grid of characters, draws clipped text and lines into it and sends it to a
 * stream with its margins. Text output of every alignment ends in writeClipped, which does the
 * bounds checks, while lines go through setCell, which merges crossings. Drawing coordinates count
 * from the printable area; margins are added only by print. The grid is allocated once in the
 * constructor, and clear makes it blank for the next page.
 */
#include "print/print_page.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/print_stream.h"
#include "print/print_opts.h"

namespace quillon {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// What a line character ch drawn over a cell holding old leaves there.
uint8_t junction(uint8_t old, uint8_t ch) {
  using namespace linechar;
  // Only a plain line of the other direction makes a junction: SingleH over SingleV gives Cross.
  // Over anything else, text and existing junctions included, ch simply replaces the old
  // character.
  switch (ch) {
    case SingleH:
      return old == SingleV ? Cross : old == DoubleV ? SingleHDoubleV : ch;
    case DoubleH:
      return old == SingleV ? DoubleHSingleV : old == DoubleV ? DoubleCross : ch;
    case SingleV:
      return old == SingleH ? Cross : old == DoubleH ? DoubleHSingleV : ch;
    case DoubleV:
      return old == SingleH ? SingleHDoubleV : old == DoubleH ? DoubleCross : ch;
    default:
      return ch;
  }
}

}  // namespace

// Margins come off the physical size: the initial options give 66 - 4 - 4 = 58 lines of 80 - 4 - 4
// = 72 columns.
PrintPage::PrintPage(const PrintOpts& options)
    : PrintPage(static_cast<int16_t>(options.linesPerPage() - options.margin(PrintOpts::kTop) -
                                     options.margin(PrintOpts::kBottom)),
                static_cast<int16_t>(options.columns() - options.margin(PrintOpts::kLeft) -
                                     options.margin(PrintOpts::kRight)),
                options.margin(PrintOpts::kTop), options.margin(PrintOpts::kLeft),
                options.margin(PrintOpts::kRight), options.margin(PrintOpts::kBottom),
                options.formFeed()) {}

PrintPage::PrintPage(int16_t lines, int16_t columns)
    : PrintPage(lines, columns, 0, 0, 0, 0, true) {}

PrintPage::PrintPage(int16_t lines, int16_t columns, int16_t top, int16_t left, int16_t right,
                     int16_t bottom, bool formFeed)
    : top_(top), left_(left), right_(right), bottom_(bottom), formFeed_(formFeed) {
  // Each line has two extra bytes for the '\n' and '\0' that clear writes. The product is taken in
  // 32 bits, where two 16-bit sizes cannot overflow it.
  const int32_t bytes = static_cast<int32_t>(lines) * (static_cast<int32_t>(columns) + 2);
  if (lines <= 0 || columns <= 0 || bytes > kMaxTextBytes) return;
  text_.reset(new (std::nothrow) char[static_cast<size_t>(bytes)]);
  if (text_ == nullptr) return;
  // Set only once the buffer exists, because clear and the bounds checks of the drawing methods
  // rely on these sizes.
  lines_ = lines;
  columns_ = columns;
  clear();
}

std::string_view PrintPage::line(int16_t line) const {
  if (line < 0 || line >= lines_) return {};
  return {lineStart(line), static_cast<size_t>(columns_)};
}

uint8_t PrintPage::at(int16_t line, int16_t column) const {
  if (line < 0 || line >= lines_ || column < 0 || column >= columns_) return 0;
  return static_cast<uint8_t>(lineStart(line)[column]);
}

// Drops the placeholders along with the text, so they have to be added again for the next page.
void PrintPage::clear() {
  items_.clear();
  for (int i = 0; i < lines_; ++i) {
    char* start = lineStart(i);
    std::memset(start, ' ', static_cast<size_t>(columns_));
    start[columns_] = '\n';
    start[columns_ + 1] = '\0';
  }
}

// Clips on both sides: on a page of 3 columns, "abcdef" at start -2 skips 2 characters, has room
// for 3 and writes "cde" at column 0.
void PrintPage::writeClipped(std::string_view text, int line, int start) {
  // An empty text may have no characters to point at.
  if (text.empty() || line < 0 || line >= lines_ || start >= columns_) return;
  int from = 0;  // the first character of text that lands on the page
  if (start < 0) {
    if (static_cast<size_t>(-start) >= text.size()) return;
    from = -start;
    start = 0;
  }
  const size_t room = static_cast<size_t>(columns_ - start);
  const size_t count = std::min(text.size() - static_cast<size_t>(from), room);
  std::memcpy(lineStart(line) + start, text.data() + from, count);
}

void PrintPage::putText(std::string_view text, int16_t line, int16_t column) {
  writeClipped(text, line, column);
}

void PrintPage::putCentred(std::string_view text, int16_t line, int16_t column) {
  // "abcd" centred on column 10 starts at 8. When half the text does not fit left of the column,
  // it starts at 0 and shifts right instead of losing its beginning. Comparing before the cast
  // keeps a huge length out of int.
  const size_t half = text.size() / 2;
  const int start = half >= static_cast<size_t>(std::max<int>(column, 0))
                        ? 0
                        : column - static_cast<int>(half);
  writeClipped(text, line, start);
}

void PrintPage::putRight(std::string_view text, int16_t line, int16_t column) {
  // Texts longer than a page line end up left of column 0 anyway.
  const size_t length = std::min<size_t>(text.size(), 0x10000);
  // The tail is kept because the text's end is what meets the column: "123" at column 10 fills 7
  // to 9.
  writeClipped(text.substr(text.size() - length), line,
               column - static_cast<int>(length));
}

void PrintPage::put(std::string_view text, int16_t line, int16_t column, int16_t alignment) {
  switch (alignment) {
    case align::Plain:
      putText(text, line, column);
      break;
    case align::Centred:
      putCentred(text, line, column);
      break;
    case align::Right:
      putRight(text, line, column);
      break;
    default:
      break;
  }
}

// Copies whole lines without their two end bytes, so blanks in source also erase what was
// underneath.
void PrintPage::putBlock(const PrintPage& source, int16_t line, int16_t column) {
  for (int i = 0; i < source.lines_; ++i) {
    writeClipped({source.lineStart(i), static_cast<size_t>(source.columns_)}, line + i, column);
  }
}

// Does no bounds check; the line methods clip first. The casts matter where char is signed, since
// junction compares unsigned codes.
void PrintPage::setCell(int line, int column, uint8_t ch) {
  char& cell = lineStart(line)[column];
  cell = static_cast<char>(junction(static_cast<uint8_t>(cell), ch));
}

void PrintPage::horizontalLine(int16_t row, int16_t c1, int16_t c2, uint8_t ch) {
  if (row < 0 || row >= lines_) return;
  // Both ends are included. If c1 is beyond c2, or the whole line is off the page, first exceeds
  // last and nothing is drawn.
  const int first = std::max<int>(c1, 0);
  const int last = std::min<int>(c2, columns_ - 1);
  for (int c = first; c <= last; ++c) setCell(row, c, ch);
}

void PrintPage::verticalLine(int16_t column, int16_t r1, int16_t r2, uint8_t ch) {
  if (column < 0 || column >= columns_) return;
  const int first = std::max<int>(r1, 0);
  const int last = std::min<int>(r2, lines_ - 1);
  for (int r = first; r <= last; ++r) setCell(r, column, ch);
}

void PrintPage::box(int16_t r1, int16_t c1, int16_t r2, int16_t c2) {
  horizontalLine(r1, c1, c2);
  horizontalLine(r2, c1, c2);
  verticalLine(c1, r1, r2);
  verticalLine(c2, r1, r2);
  const struct {
    int16_t row, column;
    uint8_t ch;
  } corners[] = {{r1, c1, linechar::TopLeft},
                 {r1, c2, linechar::TopRight},
                 {r2, c1, linechar::BottomLeft},
                 {r2, c2, linechar::BottomRight}};
  // Drawn last and stored directly, because the crossing lines may have left junctions there. Each
  // corner is checked by itself, so a box partly off the page keeps its visible ones.
  for (const auto& corner : corners) {
    if (corner.row >= 0 && corner.row < lines_ && corner.column >= 0 &&
        corner.column < columns_) {
      lineStart(corner.row)[corner.column] = static_cast<char>(corner.ch);
    }
  }
}

void PrintPage::addItem(const PrintItem& item) {
  if (items_.size() == items_.capacity()) items_.reserve(items_.size() + kItemGrowth);
  items_.push_back(item);
}

int16_t PrintPage::print(const char* destination) {
  PrintStream out;
  if (destination == nullptr || out.open(destination) != 0) return -1;
  const int16_t written = print(out);
  // Closed even after a failed write, and either failure makes the result -1.
  const int closed = out.close();
  return written == 0 && closed == 0 ? int16_t{0} : int16_t{-1};
}

int16_t PrintPage::print(PrintStream& out) {
  // The whole page is gathered here first, so the stream gets it in one write.
  output_.clear();
  for (int i = 0; i < top_; ++i) output_.append(kLineEnd);
  for (int i = 0; i < lines_; ++i) {
    // A negative margin turned into size_t would be an enormous count, so it is raised to 0 first.
    output_.append(static_cast<size_t>(std::max<int16_t>(left_, 0)), ' ');
    out.encode({lineStart(i), static_cast<size_t>(columns_)}, output_);
    output_.append(kLineEnd);
  }
  if (formFeed_) {
    output_.push_back('\f');
  } else {
    // Without a form feed, blank lines fill the sheet: with the initial options 4 + 58 + 4 makes
    // the full 66.
    for (int i = 0; i < bottom_; ++i) output_.append(kLineEnd);
  }
  return out.write(output_) == 0 ? int16_t{0} : int16_t{-1};
}

}  // namespace quillon
