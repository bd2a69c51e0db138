#pragma once
// ButtonGroup: a window holding a row or a column of buttons (menu bars,
// button rows). The arrows move the focus among its buttons along its
// shape: Right / Left in a group wider than tall, Down / Up in one taller
// than wide, neither in a square one. Tab and every other key are left to
// the container, so Tab moves from the group to the next element.
//
// A button in a group reports to the group's parent: everything posted
// through the group gets the parent as target.

#include <cstdint>

#include "tui/window.h"

namespace quillon {

class ButtonGroup : public Window {
 public:
  // Light grey, cleared.
  ButtonGroup(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left);

  bool isA(std::string_view name) const override;
  bool handleKey(KeyBMsg& m) override;
  bool postMessage(std::unique_ptr<Msg> m) override;
};

}  // namespace quillon
