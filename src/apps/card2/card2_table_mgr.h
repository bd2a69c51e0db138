#pragma once
// Card2TableMgr: the multi-file card manager window ("C~A~RD"), a table
// list manager over the card table that shows one card file at a time
// (card2_array.h).
//
// Differences from the list manager:
//   - selecting records (View, and applyQuery) selects a card file: with a
//     quick list, a pick-or-enter dialog "Select File" (12 by 18) over its
//     names, whose entry line edits 8 capitals; without one, an input box
//     "Select File" of 8 characters. A name other than the current one is
//     shown, put in the title and written to "FILE"; a blank one changes
//     nothing;
//   - on opening, the card file named by "FILE" is shown, "NOTFILED"
//     without one; "QUERY" is not used;
//   - printing the current list first asks "Do you wish to print labels?"
//     (title "Card2 Print List"): Yes prints the list as labels
//     (print/label_printing.h), No as a list.
// The quick list is the file named by "QUICKLST" (read when the window is
// built), at most 40 names; names typed in the dialog join it and are
// written back to its file when the window goes.
// Title: "MultiFile Card Mgr" while there is no list, else "MultiFile Card
// Mgr (FILE)". Double frame.

#include <cstdint>
#include <memory>
#include <string_view>

#include "apps/card2/card2.h"
#include "tables/name_list.h"
#include "tables/table_list_mgr.h"

namespace quillon {

class Card2Array;

class Card2TableMgr : public TableListMgr {
 public:
  static constexpr int16_t kQuickListCapacity = 40;

  Card2TableMgr(const BrowseEnvironment& env, WinContainer* parent, const char* name);
  ~Card2TableMgr() override;

  bool isA(std::string_view name) const override;

  int16_t open(const char* title) override;
  // The card-file selection; the text is ignored. True unless there is no
  // list.
  bool applyQuery(const char* text) override;
  void loadQuery(DbObjectArray& list) override;
  bool printList() override;
  DbObjectArray* createList() override;

  // The list as a Card2Array, or null.
  Card2Array* cards() const;
  Card2& record() { return record_; }
  // Null when the profile names no quick list.
  NameList* quickList() const { return quickList_.get(); }

 private:
  // The candidate name the user chose; false when the choice was given up.
  bool askFileName(std::string* name);
  void updateTitle();

  Card2 record_;
  std::unique_ptr<NameList> quickList_;
};

}  // namespace quillon
