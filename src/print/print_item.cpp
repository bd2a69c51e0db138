/*
 * Fits a record value to its placeholder before the page draws it. Names are cut to fixed buffers
 * when the placeholder is made.
 */
#include "print/print_item.h"

#include <algorithm>

#include "print/print_page.h"

namespace quillon {

namespace {

// out needs kMaxName + 1 bytes, because copy adds no terminator.
void copyName(char* out, std::string_view name) {
  const size_t n = std::min(name.size(), PrintItem::kMaxName);
  name.copy(out, n);
  out[n] = '\0';
}

}  // namespace

PrintItem::PrintItem(std::string_view alias, std::string_view field, int16_t alignment,
                     int16_t row, int16_t column, int16_t width)
    : alignment_(alignment), row_(row), column_(column), width_(width) {
  copyName(alias_, alias);
  copyName(field_, field);
}

void PrintItem::render(PrintPage& page, std::string_view text) const {
  text = text.substr(0, static_cast<size_t>(kMaxWidth));
  const size_t first = text.find_first_not_of(' ');
  text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  // For an all-blank text, npos + 1 wraps to 0 and the result stays empty.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  if (width_ > 0 && text.size() > static_cast<size_t>(width_)) {
    const size_t keep = static_cast<size_t>(width_);
    // With width 3, "12345" becomes "345" for Right and "123" otherwise.
    text = alignment_ == align::Right ? text.substr(text.size() - keep) : text.substr(0, keep);
  }
  page.put(text, row_, column_, alignment_);
}

}  // namespace quillon
