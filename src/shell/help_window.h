#pragma once
// HelpWindow: the help viewer. A window holding two children of its own
// size at its top left: the outline (a list window titled "Help" over a
// HelpList) and the text pane (HelpTextPane), one of them in front.
//
// Construction reads "PATH" of the profile section "HELP" and opens that
// table (its index group with it). The viewer is complete when the table,
// the list window and the text pane exist; the caller deletes an
// incomplete one ("Error opening help system"). A table without the help
// table's columns (help_item.h; compared as table_layout.h does) is closed
// again and counts as missing. The outline starts on the row that was
// current when the viewer last closed.
//
// Keys with the outline in front: "+" opens and "-" closes the list on the
// current row; Escape remembers the current row and posts this window's
// close (command 5). Enter on a list row opens or closes it; on a topic it
// shows the topic in the pane and brings the pane to the front, where
// Escape goes back to the outline. Other keys are declined.
//
// Destruction deletes the list window (and with it the outline), closes the
// help table, then destroys the window.

#include <cstdint>
#include <string_view>

#include "tui/list_source.h"
#include "tui/window.h"

namespace quillon {

class DbEnvironment;
class HelpList;
class HelpTextPane;
class ListWindow;
class Table;

class HelpWindow : public Window {
 public:
  static constexpr int16_t kRows = 24;
  static constexpr int16_t kColumns = 76;
  static constexpr const char* kTitle = "Help";
  // The text pane's page inside its frame, and the room for an outline row
  // (the list window shows one column less than its usable width).
  static constexpr int16_t kPageColumns = kColumns - 2;
  static constexpr int16_t kPageRows = kRows - 2;
  static constexpr int16_t kOutlineRowWidth = kColumns - 3;

  HelpWindow(DbEnvironment& env, WinContainer* parent, int16_t rows, int16_t columns,
             int16_t top, int16_t left);
  ~HelpWindow() override;

  bool isA(std::string_view name) const override;
  bool handleKey(KeyBMsg& m) override;
  // The outline's choose notice.
  bool handleData(Msg& m) override;
  // The front child is copied last and again whenever the other one
  // repainted, so the one behind never shows through.
  void paint() override;

  bool complete() const { return table_ != nullptr && list_ != nullptr && pane_ != nullptr; }
  Table* table() const { return table_; }
  HelpList* outline() const { return outline_; }
  ListWindow* listWindow() const { return list_; }
  HelpTextPane* pane() const { return pane_; }

 private:
  void openTable(DbEnvironment& env);
  void choose(int32_t row);

  DbEnvironment* env_;
  Table* table_ = nullptr;
  HelpList* outline_ = nullptr;
  ListSourceHolder outlineHold_;  // the outline lives as long as the window needs it
  ListWindow* list_ = nullptr;
  HelpTextPane* pane_ = nullptr;
};

}  // namespace quillon
