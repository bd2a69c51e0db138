/*
 * Builds the button rows of the record dialogs from small tables of label, command and column.
 * Both public functions pass their table to one template, which makes the group, adds the buttons
 * in table order and moves the focus to the first, so the first entry is the default choice.
 */
#include "tables/dbf_button_bars.h"

#include <new>

#include "tables/dbf_dialog.h"
#include "tui/button.h"
#include "tui/button_group.h"
#include "tui/modal_dialog.h"

namespace quillon {

namespace {

struct BarButton {
  const char* label;
  int16_t command;
  int16_t column;
};

// Columns in the tables step by 10, leaving two blanks between buttons; the third starts at 20 and
// ends the bar at 28.
constexpr int16_t kButtonWidth = 8;

template <size_t N>
ButtonGroup* addBar(WinContainer* dialog, int16_t width, int16_t row, int16_t column,
                    const BarButton (&buttons)[N]) {
  auto* bar = new (std::nothrow) ButtonGroup(dialog, 1, width, row, column);
  if (bar == nullptr) return nullptr;
  for (const BarButton& b : buttons) {
    // The pointer is not kept: the button is attached through its parent, bar.
    new (std::nothrow) Button(b.command, bar, kButtonWidth, 0, b.column, b.label);
  }
  // The last button made has the focus; the next one is the first made.
  bar->cycleFocus(+1);
  return bar;
}

}  // namespace

ButtonGroup* addUpdateBar(WinContainer* dialog, int16_t row, int16_t column) {
  static constexpr BarButton kButtons[] = {
      {"~U~pdate", cmd::Ok, 0}, {"~C~ancel", cmd::Cancel, 10}, {"U~n~do", cmd::Undo, 20}};
  return addBar(dialog, kUpdateBarWidth, row, column, kButtons);
}

ButtonGroup* addAppendBar(WinContainer* dialog, int16_t row, int16_t column) {
  static constexpr BarButton kButtons[] = {{"~A~ppend", cmd::Ok, 0},
                                           {"~C~ancel", cmd::Cancel, 10}};
  return addBar(dialog, kAppendBarWidth, row, column, kButtons);
}

}  // namespace quillon
