#pragma once
// TableListMgr: the browse window every record manager is built on. It
// fills its parent under the one-row main menu, shows the selected records
// of one table in a record list window and a row of buttons under it:
// Update, New, Delete, Pack, View, Print and Close.
//
// The name (at most 11 characters) is at once the table's alias and the
// name of the profile section holding the view settings "QUERY", "TAG4" and
// "FIELDS". They are applied when the window opens and written back at
// once (through the environment's profile write) when the view options
// change them.
//
// The class is abstract: a record manager derives from it, creates its
// record list (createList) and may leave out or replace the record buttons
// (addUpdateButton, addNewButton, addDeleteButton: add nothing and answer
// false, or add another button with addButton and answer true) and
// replace any of the steps below.
//
// Geometry (P = the parent): (P's last row index - 1) rows by (P's last
// column index - 1) columns at row 1, column 1. open puts the list window,
// (last row index - 3) rows by (last column index - 3) columns, at row 1,
// column 2, and the buttons, 8 columns wide and 9 apart, on the row above
// the bottom frame, starting at the column that centres seven of them.
// Buttons left out close up to the left. The focus starts on the list and
// stays there when a record manager adds buttons after open.
//
// Commands: 22, 17, 12 go to the list window (editRow, appendRecord,
// deleteRow); 103 Pack asks "Remove deleted records from table?" (title
// "Are you sure?") and packs under a status note; 108 runs the view
// options menu (view_options.h); 26 Print asks "Print What?"
// (print_what.h), then runs the Print Options dialog, then prints the
// selected item (the list window's printRow, with the environment's print
// options attached to the command) or the current list (printList);
// everything else (5 Close among them) goes to the Window.
// Keys: Tab and Right move the focus forward, Shift-Tab and Left back; Up,
// Down, Page Up and Page Down go to the list window whichever control has
// the focus; other keys are not taken.

#include <cstdint>
#include <string_view>

#include "tables/browse_environment.h"
#include "tui/window.h"

namespace quillon::cmd {
constexpr int16_t Pack = 103;
constexpr int16_t Summary = 105;  // a record manager's own summary button
constexpr int16_t View = 108;
}  // namespace quillon::cmd

namespace quillon {

class Button;
class DbObjectArray;
class RecordListWindow;
class Table;

class TableListMgr : public Window {
 public:
  static constexpr size_t kMaxName = 11;
  static constexpr int16_t kButtonWidth = 8;
  static constexpr int16_t kButtonStep = 9;

  // What choosePrintWhat answers (as printchoice:: of print_what.h).
  enum PrintChoice : int16_t {
    kPrintSelectedItem = 0,
    kPrintCurrentList = 1,
    kPrintCancelled = 2,
  };

  // name: the application name (cut to 11 characters). REQUIRES: parent !=
  // nullptr.
  TableListMgr(const BrowseEnvironment& env, WinContainer* parent, const char* name);
  ~TableListMgr() override;

  bool isA(std::string_view name) const override;
  bool handleCommand(CommandMsg& m) override;
  bool handleKey(KeyBMsg& m) override;

  // Builds the window once: title (kept when null) and double frame; the
  // open table whose alias is the name; createList; createListWindow; the
  // record buttons, then "Pac~k~" 103, "~V~iew" 108, "~P~rint" 26; the
  // saved view settings (loadQuery, loadSortTag, loadSavedFields, then one
  // reselect). Always last "~C~lose" 5. Without the table, the list or the
  // list window, only Close is added and the answer is -1; otherwise 0.
  virtual int16_t open(const char* title);
  // "~U~pdate" 22, "~N~ew" 17, "~D~elete" 12 at the next button column
  // (placeButton); true when a button was added, and open then moves the
  // column on by 9. An override may place another button instead, or none
  // (answering false).
  virtual bool addUpdateButton();
  virtual bool addNewButton();
  virtual bool addDeleteButton();
  // Sets (text) or, for null or "", clears the list's query with a rebuild.
  // A refused query is shown (its text, title "Invalid Expression") and
  // nothing is saved (false). Otherwise the text ("" when cleared) is
  // written to "QUERY" and the answer is true. False without a record list.
  virtual bool applyQuery(const char* text);
  // The saved "QUERY" (at most 119 characters) as the list's query, without
  // rebuilding. A refused query is shown (title "Invalid Expression") and
  // "QUERY" is emptied in the profile.
  virtual void loadQuery(DbObjectArray& list);
  // The tag named by "TAG4" as the list's sort tag, without rebuilding; a
  // name that matches no tag is ignored.
  virtual void loadSortTag(DbObjectArray& list);
  // The display fields named by "FIELDS" (saved_fields.h). A value with an
  // item that reads as 0 shows "Error in profile, \"FIELDS\"" (title
  // "TableListMgr") and changes nothing; on an empty table nothing is
  // applied; a number naming no field is skipped.
  virtual void loadSavedFields(DbObjectArray& list);
  // Prints the rows of the list window's record list page by page through
  // the environment's print layer (browse_printing.h), the prompts and
  // messages owned by the parent; true when printing ran. False without a
  // list window, a list or a print layer, or when no destination was
  // given.
  virtual bool printList();
  // The field selection dialog, then the display fields written to
  // "FIELDS" (nothing written when there are none). True when there is a
  // record list.
  virtual bool chooseFields();
  // The sort selection dialog; a chosen tag's name is written to "TAG4".
  // True when there is a record list.
  virtual bool chooseSort();
  // The record manager's record list on table(), allocated with new: the
  // list window takes it over. Null when it cannot be made.
  virtual DbObjectArray* createList() = 0;
  // The record list window as a child of this window; null when it cannot
  // be made.
  virtual RecordListWindow* createListWindow(int16_t rows, int16_t columns, int16_t row,
                                             int16_t column, DbObjectArray* list);
  // Print's first question, "Print What?" owned by the parent: a
  // PrintChoice.
  virtual int16_t choosePrintWhat();
  // The Print Options dialog on the environment's print options, owned by
  // the parent; true when confirmed. False without a print layer.
  virtual bool confirmPrintOptions();

  // The list window's source when it isA "DbObjectArray", else null.
  DbObjectArray* recordList() const;
  // A button 8 wide at the next button column on the button row; the
  // column stays and the focus stays where it was. Null when it could not
  // be allocated.
  Button* placeButton(const char* label, int16_t command);
  // placeButton, then the column moves on by 9 (also when the button could
  // not be allocated).
  Button* addButton(const char* label, int16_t command);
  // The view setting key of this window's profile section.
  const char* readSetting(const char* key) const;
  int16_t writeSetting(const char* key, const char* value) const;

  const BrowseEnvironment& environment() const { return env_; }
  const char* name() const { return name_; }
  Table* table() const { return table_; }
  RecordListWindow* listWindow() const { return listWindow_; }
  int16_t buttonRow() const { return buttonRow_; }
  int16_t nextButtonColumn() const { return nextButtonColumn_; }

 protected:
  // The number of buttons the row is centred for (7).
  int16_t buttonCount_ = 7;

 private:
  bool pack();
  bool viewOptions();
  bool print(CommandMsg& m);
  // Cycles the focus forward to child (a child of this window).
  void focusOn(Window* child);

  RecordListWindow* listWindow_ = nullptr;  // a child: owned by the ring
  Window* newest_ = nullptr;                // the child made last here
  BrowseEnvironment env_;
  Table* table_ = nullptr;
  int16_t buttonRow_ = 0;
  int16_t nextButtonColumn_ = 0;
  char name_[kMaxName + 1] = {};
};

}  // namespace quillon
