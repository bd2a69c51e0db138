#pragma once
// DbObjArray: a record list. A list source whose rows stand for records,
// which also knows how to edit, append, delete and print the record behind
// a row. RecordListWindow (record_list_window.h) drives it; DbObjectArray
// (tables/db_object_array.h) implements it over one table.
//
// The changed flag starts set (the rows must be loaded) and is answered and
// cleared by takeChanged. The parent window owns every message box and
// dialog the list shows; it is not owned.
//
// Notices: both kinds (a row chosen with Enter, the highlighted row moved),
// so the list window reports both to the windows around it.

#include <cstdint>
#include <string_view>

#include "tui/list_source.h"

namespace quillon {

class WinContainer;

class DbObjArray : public ListSource {
 public:
  // parent may be null (message boxes then go to the running screen).
  explicit DbObjArray(WinContainer* parent);

  bool isA(std::string_view name) const override;
  // Null: a record list has no status text unless it says otherwise.
  const char* statusText() override { return nullptr; }
  // The changed flag; asking clears it.
  bool takeChanged() override;
  // True for listnotice::Chosen and listnotice::Moved.
  bool wantsNotice(uint8_t kind) const override;

  // Edits the record behind row (-1: no row, nothing happens); true when
  // the record was changed.
  virtual bool editRow(int32_t row) = 0;
  // Creates a record; its row, or -1 when none was made. A row not below
  // rowCount() means the record was made but is not shown.
  virtual int32_t appendRecord() = 0;
  // Deletes or recalls the record behind row; true when its deletion mark
  // changed.
  virtual bool deleteRow(int32_t row) = 0;
  // True when every row text starts with a colour attribute byte that the
  // list window draws the row in. True here.
  virtual bool hasMarkerColumn() const { return true; }
  // The highlighted row of sender (a record list, maybe this one) moved to
  // row; true when this list must be reloaded.
  virtual bool onRowNotice(ListSource* sender, int32_t row) = 0;
  // True when another append should start right after a successful one.
  virtual bool appendAgain() { return false; }
  // Prints the record behind row with options (an object that isA
  // "PrintOpts"); true when something was printed. Nothing here.
  virtual bool printRow(int32_t row, RttiObject* options);

  // Sets the changed flag: the rows are reloaded at the next paint.
  void setChanged() { changed_ = true; }
  bool isChanged() const { return changed_; }
  WinContainer* parentWindow() const { return parent_; }

 private:
  bool changed_ = true;
  WinContainer* parent_;
};

}  // namespace quillon
