#include "shell/help_text_pane.h"

#include <string>

#include "platform/keys.h"
#include "shell/help_text_layout.h"

namespace quillon {

HelpTextPane::HelpTextPane(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                           int16_t left)
    : Window(parent, rows, columns, top, left), ownColour_(attribute()) {
  drawFrame(box::DoubleH, box::DoubleV);
}

bool HelpTextPane::isA(std::string_view name) const {
  return name == "HelpTextPane" || Window::isA(name);
}

bool HelpTextPane::handleKey(KeyBMsg& m) {
  if (m.key() != key::Esc) return false;
  if (parent() != nullptr) parent()->cycleFocus(+1);
  return true;
}

void HelpTextPane::showTopic(std::string_view title, std::string_view text) {
  setTitle(std::string(title.substr(0, kMaxTitle)).c_str());
  setAttribute(ownColour_);
  drawFrame(box::DoubleH, box::DoubleV);
  clearAndHome();
  const HelpTextLayout layout = layoutHelpText(text, usableWidth(), usableHeight(), ownColour_);
  // Runs are stored as they stand: an escaped control character is drawn
  // as its glyph, never obeyed as a line feed or tab would be by putString.
  for (const HelpTextRun& run : layout.runs) {
    writeAt(static_cast<int16_t>(firstRow() + run.row),
            static_cast<int16_t>(firstColumn() + run.column), run.text, run.attribute);
  }
  setAttribute(layout.finalAttribute);
  markDirty();
}

}  // namespace quillon
