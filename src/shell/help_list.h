#pragma once
// HelpList: the outline of the help table as the rows of a list window.
//
// The rows are the records of the list "CONTENTS", in the order of the key
// tag (help_item.h), with the rows of every open sub-list inserted after
// the row that opens it, depth first. A row's text is its indentation (two
// blanks a level; a row indented by 74 columns or more is shown empty),
// "[-] " for an open list, "[+] " for a closed one or "<*> " for a topic,
// and its header, cut so that the row keeps within 79 characters.
//
// Outline state lives in the table: opening or closing a list (HI_ISEXP)
// and the row that was current when the viewer closed (HI_ISSEL) are
// written at once, so the outline reopens as it was left. When the table
// cannot be written (opened read-only, or a write failed) the state is kept
// here for the rest of the session instead, without a message.
//
// Damaged outlines are shown as far as they make sense: a sub-list whose
// rows are missing shows nothing under its row (the rows after it still
// follow); a sub-list already being shown further up (a list that names
// itself, or a ring of lists) is not entered again; the build holds at most
// kMaxRows rows. The build walks the tag without recursion, so no chain of
// sub-lists is too deep for it.
//
// REQUIRES: the table outlives the list.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/help_item.h"
#include "tui/list_source.h"

namespace quillon {

class Table;

class HelpList : public ListSource {
 public:
  static constexpr int32_t kMaxRows = INT16_MAX;
  static constexpr const char* kStatusText =
      "use '+' to expand, '-' to collapse, <enter> to select";

  // Binds the cursor to table and builds the rows (Rebuild).
  explicit HelpList(Table* table);
  ~HelpList() override;

  int32_t rowCount() const override { return rowCount_; }
  const char* rowText(int32_t row) override;
  const char* statusText() override { return kStatusText; }
  bool takeChanged() override;
  // Only the choose notice (Enter).
  bool wantsNotice(uint8_t kind) const override { return kind == listnotice::Chosen; }

  // Builds the rows from the table: 0, 80 (no key tag: no rows), or the
  // engine's code of the step that stopped the build.
  int Rebuild();
  // Loads the row's record into the cursor; false when row is out of range
  // or the record cannot be loaded.
  bool GoToRow(int32_t row);
  // A loadable row that is not a list.
  bool IsTopic(int32_t row);
  // Loads a topic row and its text into the cursor; false for anything
  // else or when the text cannot be read.
  bool LoadTopic(int32_t row);
  // On list rows only: flip or set HI_ISEXP, write it, Rebuild.
  void ToggleOpen(int32_t row);
  void SetOpen(int32_t row, bool open);
  // Makes row the current row, moving HI_ISSEL from the old current row.
  void SetCurrent(int32_t row);

  // The row that was current (HI_ISSEL) at the last build, or -1.
  int32_t currentRow() const { return currentRow_; }
  const HelpItem& cursor() const { return cursor_; }
  // State is being written to the table (not only kept here).
  bool writesState() const { return writable_; }

 private:
  struct ListOnPath {
    std::string key;
    int32_t record;  // the row whose sub-list is being built
  };

  int buildRows();
  // Positions on the first record of list key: 0, or the seek's result.
  int seekList(const std::string& key);
  // Steps past the current row; pops finished lists off path. 0 when a
  // record of a list on the path is current, kEof when the outline is
  // done, or an error.
  int advance(std::vector<ListOnPath>& path, std::string& key);
  bool onPath(const std::vector<ListOnPath>& path, const std::string& key,
              const std::string& listKey) const;
  // The cursor's HI_ISEXP and HI_ISSEL, with the state kept here.
  bool cursorIsOpen() const;
  bool cursorIsSelected() const;
  // Set the cursor's state and write it, or keep it here.
  void writeOpen(bool open);
  void writeSelected(bool selected);
  void writeState(bool value, void (HelpItem::*set)(bool),
                  std::unordered_map<int32_t, bool>& unsaved);
  // Saves the cursor with engine errors not shown; false (and writing
  // stopped) when the table did not take it.
  bool saveCursor();

  uint8_t changed_ = 1;
  int16_t rowCount_ = 0;
  std::vector<int32_t> rows_;
  int32_t currentRow_ = -1;
  Table* table_;
  HelpItem cursor_;
  char rowText_[80] = {};

  bool writable_;
  // State that could not be written, by record number.
  std::unordered_map<int32_t, bool> unsavedOpen_;
  std::unordered_map<int32_t, bool> unsavedSelected_;
};

}  // namespace quillon
