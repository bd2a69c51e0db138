#pragma once
// StatusNote: a small framed window that tells the user a long operation
// is running. 3 rows by 30 columns, a child of the given window, at column
// (its last column index - 29) / 2 and row (its last row index - 2) / 2,
// attribute 8, cleared, double frame.
//
// The note takes the focus while it exists; destroying it gives the focus
// back to the child that had it.

#include <cstdint>

#include "tui/window.h"

namespace quillon {

class StatusNote : public Window {
 public:
  static constexpr int16_t kTextWidth = 28;

  // REQUIRES: parent != nullptr.
  explicit StatusNote(WinContainer* parent);
  ~StatusNote() override;

  bool isA(std::string_view name) const override;

  // Shows text on row 1 from column 1 in attribute 0x0E, centred in a field
  // of 28 blanks (cut to 28 characters), and repaints the whole tree at
  // once so that the note shows before the work starts.
  void show(const char* text);

 private:
  // focusBefore: the parent's current child before the note is linked in.
  StatusNote(WinContainer* parent, Window* focusBefore);

  Window* focusBefore_;
};

}  // namespace quillon
