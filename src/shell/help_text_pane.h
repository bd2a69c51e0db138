#pragma once
// HelpTextPane: the help viewer's page for one topic. A window framed with
// double lines, titled with the topic's header (at most 30 characters),
// showing the topic's text laid out by help_text_layout.h between its first
// and last usable columns and rows.
//
// Each text starts in the pane's own colour (light grey); the last colour
// the text chose stays the pane's attribute afterwards.
//
// Keys: Escape gives the focus back to the other child of the parent (the
// outline). Every other key is declined, so it climbs to the parent; the
// pane is never typed into.

#include <cstdint>
#include <string_view>

#include "tui/window.h"

namespace quillon {

class HelpTextPane : public Window {
 public:
  static constexpr size_t kMaxTitle = 30;

  HelpTextPane(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left);

  bool isA(std::string_view name) const override;
  bool handleKey(KeyBMsg& m) override;

  // Clears the pane and shows the text under the title.
  void showTopic(std::string_view title, std::string_view text);

 private:
  uint8_t ownColour_;
};

}  // namespace quillon
