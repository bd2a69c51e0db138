/*
 * Keeps an element's two colours in step with its focus. The colour in use sits in attribute_ and
 * the other in focusAttribute_, so a focus change swaps them, and recolor() then carries the new
 * one into the cells.
 */
#include "tui/dialog_element.h"

#include <utility>

namespace quillon {

DialogElement::DialogElement(int16_t id, WinContainer* parent, int16_t rows, int16_t columns,
                             int16_t top, int16_t left)
    : Window(parent, rows, columns, top, left) {
  setId(id);
  // The parent made this window active while it was still a plain Window.
  if (active_) {
    std::swap(attribute_, focusAttribute_);
    recolor();
  }
}

bool DialogElement::isA(std::string_view name) const {
  return name == "DialogElement" || Window::isA(name);
}

void DialogElement::setActive(bool on) {
  // The swap must come before Window::setActive, while active_ still holds the old state;
  // repeating the same state must not swap.
  if (on != active_) {
    std::swap(attribute_, focusAttribute_);
    recolor();
  }
  Window::setActive(on);
}

void DialogElement::setAttribute(uint8_t attribute) {
  setColors(attribute, static_cast<uint8_t>(attribute ^ attr::Intensity));
}

void DialogElement::setColors(uint8_t normal, uint8_t focused) {
  attribute_ = active_ ? focused : normal;
  focusAttribute_ = active_ ? normal : focused;
  recolor();
}

void DialogElement::recolor() {
  if (!hasCells()) return;
  for (int r = 0; r < rows(); ++r) {
    for (int c = 0; c < columns(); ++c) {
      Cell& x = cell(r, c);
      // The character is kept, so recolouring needs no redraw of the content.
      x = makeCell(cellCharacter(x), attribute_);
    }
  }
  dirty_ = true;
}

int16_t DialogElement::validate() { return 0; }

}  // namespace quillon
