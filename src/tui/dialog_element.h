#pragma once
// DialogElement: a focusable window inside a dialog (buttons, entry fields).
// Its id (the container id) is what selectById and hot keys look for.
//
// An element has two colours, normal and focused. The current attribute
// and the focus attribute always hold them: while the element is active the
// current attribute is the focused colour, otherwise the normal one, and
// the other waits in the focus attribute. Changing the focus swaps them and
// recolours every cell. A new element is light grey, light blue when
// focused.

#include <cstdint>

#include "tui/window.h"

namespace quillon {

class DialogElement : public Window {
 public:
  DialogElement(int16_t id, WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                int16_t left);

  bool isA(std::string_view name) const override;
  // Swaps the two colours when the flag changes, then the container rule.
  void setActive(bool on) override;
  // attribute becomes the normal colour, attribute with the intensity bit
  // flipped the focused colour; every cell is recoloured.
  void setAttribute(uint8_t attribute) override;

  // 0 when the element's content is acceptable (the dialog's Ok check);
  // 0 here.
  virtual int16_t validate();

  uint8_t focusAttribute() const { return focusAttribute_; }
  uint8_t normalColor() const { return active_ ? focusAttribute_ : attribute_; }
  uint8_t focusedColor() const { return active_ ? attribute_ : focusAttribute_; }

 protected:
  // Sets both colours at once and recolours the cells.
  void setColors(uint8_t normal, uint8_t focused);
  // Rewrites the attribute byte of every cell with the current attribute.
  void recolor();

 private:
  uint8_t focusAttribute_ = attr::LightBlue;
};

}  // namespace quillon
