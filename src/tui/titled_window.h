#pragma once
// TitledWindow: a WIN0 with an optional title, shown in the top frame line.

#include <optional>
#include <string>

#include "tui/win0.h"

namespace quillon {

class TitledWindow : public WIN0 {
 public:
  TitledWindow() = default;
  TitledWindow(int16_t rows, int16_t columns, int16_t top, int16_t left)
      : WIN0(rows, columns, top, left) {}

  bool isA(std::string_view name) const override;

  // The frame, then the title on row 0 in attribute 9 (whatever the
  // window's attribute): centred when it fits, otherwise from column 0 cut
  // to the window's width, over the corners.
  int16_t drawFrame(uint8_t h, uint8_t v) override;

  // Keeps a copy of text; null removes the title. Drawn at the next
  // drawFrame.
  void setTitle(const char* text);
  // The title, or null when there is none.
  const char* title() const { return title_ ? title_->c_str() : nullptr; }

 private:
  std::optional<std::string> title_;
};

}  // namespace quillon
