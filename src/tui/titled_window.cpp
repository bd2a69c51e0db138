/*
 * Writes the stored title over the top line of the frame that WIN0 draws; setTitle only changes
 * the text, which shows at the next drawFrame.
 */
#include "tui/titled_window.h"

#include <algorithm>

namespace quillon {

bool TitledWindow::isA(std::string_view name) const {
  return name == "TitledWindow" || WIN0::isA(name);
}

int16_t TitledWindow::drawFrame(uint8_t h, uint8_t v) {
  const int16_t result = WIN0::drawFrame(h, v);
  if (!cells_ || !title_) return result;
  const int width = columns();
  const int length = static_cast<int>(title_->size());
  const int column = length <= width ? (width - length) / 2 : 0;
  const int n = std::min(length, width);
  for (int i = 0; i < n; ++i) {
    cell(0, column + i) = makeCell(static_cast<uint8_t>((*title_)[static_cast<size_t>(i)]),
                                   attr::LightBlue);
  }
  // Set here as well because WIN0 draws no frame below 3 x 3 cells and leaves the flag alone,
  // while the title is still written.
  if (n > 0) dirty_ = true;
  return result;
}

void TitledWindow::setTitle(const char* text) {
  if (text == nullptr) {
    title_.reset();
  } else {
    title_.emplace(text);
  }
}

}  // namespace quillon
