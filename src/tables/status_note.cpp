/*
 * Puts a small message window over its parent during long work and cleans up after itself.
 * Construction remembers the focused child, show paints at once, and destruction unlinks the note,
 * repairs the parent's area and returns the focus.
 */
#include "tables/status_note.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quillon {

namespace {
constexpr int16_t kRows = 3;
constexpr int16_t kColumns = 30;
constexpr uint8_t kNoteAttribute = 0x08;
constexpr uint8_t kTextAttribute = 0x0E;
}  // namespace

// The current child is read here, before the Window base is constructed, because linking the note
// in changes it.
StatusNote::StatusNote(WinContainer* parent) : StatusNote(parent, parent->currentChild()) {}

StatusNote::StatusNote(WinContainer* parent, Window* focusBefore)
    : Window(parent, kRows, kColumns, static_cast<int16_t>((parent->lastRowIndex() - 2) / 2),
             static_cast<int16_t>((parent->lastColumnIndex() - 29) / 2)),
      focusBefore_(focusBefore) {
  setAttribute(kNoteAttribute);
  clear();
  drawFrame(box::DoubleH, box::DoubleV);
}

StatusNote::~StatusNote() {
  WinContainer* above = parent();
  if (above == nullptr) return;
  // Unlinked first, so that the loops below meet only the remaining children.
  above->removeChild(this);
  // The parent's cells under the note held the note: blank them, and let
  // every child copy itself in again.
  const int width = std::clamp(above->columns() - left(), 0, static_cast<int>(columns()));
  const std::string blanks(static_cast<size_t>(width), ' ');
  for (int16_t r = 0; r < rows(); ++r) {
    above->writeAt(static_cast<int16_t>(top() + r), left(), blanks, above->attribute());
  }
  Window* child = above->currentChild();
  // The children form a ring, so the walk is bounded by the count; with no children left, child is
  // not followed.
  for (int16_t n = above->childCount(); n > 0; --n, child = child->next()) child->markDirty();
  above->markDirty();
  // Back to the child that had the focus, if it is still there.
  if (focusBefore_ == nullptr || !above->contains(focusBefore_, false)) return;
  // At most one round of the ring.
  for (int16_t n = above->childCount(); n > 0 && above->currentChild() != focusBefore_; --n) {
    above->cycleFocus(+1);
  }
}

bool StatusNote::isA(std::string_view name) const {
  return name == "StatusNote" || Window::isA(name);
}

void StatusNote::show(const char* text) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  std::string field(kTextWidth, ' ');
  if (length < static_cast<size_t>(kTextWidth)) {
    // "abc" gets (28 - 3) / 2 = 12 blanks before it and 13 after.
    field.replace((kTextWidth - length) / 2, length, text != nullptr ? text : "", length);
  } else {
    // Only reached with 28 characters or more, so text is not null here.
    field.assign(text, kTextWidth);
  }
  writeAt(1, 1, field, kTextAttribute);
  markDirty();
  root()->paint();
}

}  // namespace quillon
