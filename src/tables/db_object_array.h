#pragma once
// DbObjectArray: the record list over one open table, behind every record
// browser. It selects the records to show (not deleted, and matching an
// optional query), keeps them in the order of one index tag (none: record
// order), formats each row from a list of display fields, and carries out
// Update, New and Delete with the record edit dialogs its subclass makes.
//
// Each record manager derives its list from it and supplies the dialogs,
// the factory of new record objects, the default display fields and the
// loading of the current record (the pure operations below).
//
// Selection: reselect walks the table once in the sort order and keeps the
// record number of each selected record (entry i is shown on row i). It
// compares entry by entry and sets the changed flag only when the selection
// really changed, so an unchanged list is not redrawn. resetTotals is
// called once before the walk and accumulate for every selected record
// (with the table on it), for lists that keep totals.
//
// Rows: rowText formats only the row asked for (a list window asks only for
// its visible rows): an optional colour byte (markerChar, when
// hasMarkerColumn), then each display field padded to its width, fields two
// blanks apart, at most 255 characters; the row stops at the first field
// that no longer fits. A field with an input template shows its value
// through the template, at the template's width.
//
// Error codes: every operation that uses the engine starts with the
// environment's error code at 0, and goToRow, editRow, appendRecord,
// deleteRow, reselect and rowText clear it again before they return, so an
// engine error inside them never leaks into the next operation.
//
// Ownership: the list owns its parsed query and its lists (not the fields
// they point to). The table, the work object, the parent window and the
// record objects the display fields belong to are not owned and must
// outlive the list.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/db_obj_array.h"

namespace quillon {

class DataField;
class DbObject;
class DbfDialog;
class Table;
class TableExpression;
class Tag;

class DbObjectArray : public DbObjArray {
 public:
  // The longest row or status text, terminator included.
  static constexpr int kLineSize = 256;

  // work: the object the highlighted record is loaded into for editing,
  // deleting and printing (owned by the record manager). table may be null
  // (an empty, inert list). With a table: the table's last tag becomes the
  // sort tag and the list is built (reselect).
  DbObjectArray(WinContainer* parent, DbObject* work, Table* table);
  ~DbObjectArray() override;

  bool isA(std::string_view name) const override;
  int32_t rowCount() const override { return rowCount_; }
  // The text of row index (see above); "" for an index outside the list or
  // a record that cannot be read; null without a table. Valid until the
  // next rowText on this list.
  const char* rowText(int32_t index) override;
  // "%ld of %ld records selected": the rows, and the table's record count
  // with deleted records. Null without a table.
  const char* statusText() override;

  // goToRow, lock the work object ("Could not acquire lock"), run the edit
  // dialog ("Dialog creation error"), all titled "Update Record". A saved
  // record (dialog result 0) rebuilds the list and answers true; any other
  // result re-reads the work object (its typed values are dropped). The
  // record is unlocked in every case.
  bool editRow(int32_t row) override;
  // A new record object (GetTempObject, "GetTempObject() error"), its
  // dialog (createNewDialog, "Dialog creation error") and SetAppend
  // ("SetAppend() error"), all titled "Append Record". A saved record
  // rebuilds the list and answers its row, or rowCount() when the
  // selection leaves it out; anything else answers -1.
  int32_t appendRecord() override;
  // Marks the record behind row deleted after "Delete selected record?"
  // (title "Are you sure", Yes/No), or recalls a deleted one without
  // asking, writes it and rebuilds. False when nothing changed, also when
  // the write failed (the work object is re-read then, so the failed change
  // is not tried again by its next load).
  bool deleteRow(int32_t row) override;
  bool hasMarkerColumn() const override { return false; }
  // When sender isA "DbObjectArray": that list loads its record of row
  // into its work object (goToRow). Always false.
  bool onRowNotice(ListSource* sender, int32_t row) override;

  // Rebuilds the selection (see above). -1 without a table, otherwise the
  // last positioning result: kEof (3) after a complete walk, or a negative
  // engine code when the walk failed.
  virtual int reselect();
  // The colour of the current row when hasMarkerColumn: 7 here.
  virtual uint8_t markerChar();
  // Called once before each rebuild; nothing here.
  virtual void resetTotals();
  // Called for each selected record during a rebuild, the table on it;
  // nothing here.
  virtual void accumulate();
  // The table's current record is shown: not marked deleted, and the query
  // (when one is active) evaluates true; an evaluation error counts as
  // true.
  virtual bool isSelected();

  // A dialog that edits the work object, or null.
  virtual std::unique_ptr<DbfDialog> createEditDialog() = 0;
  // A dialog that edits record (a new record object), or null.
  virtual std::unique_ptr<DbfDialog> createNewDialog(DbObject* record) = 0;
  // A fresh record object of the table's kind, or null.
  virtual std::unique_ptr<DbObject> GetTempObject() = 0;
  // Fills the display fields; called when a row is asked for while there
  // are none.
  virtual void setDefaultFields() = 0;
  // Loads the table's current record into the object whose fields are the
  // display fields, and answers that object.
  virtual DbObject* readCurrent(Table& table) = 0;

  // Loads the record behind row into the work object: 0; -1 when row is
  // outside the list or its record number outside the table; the work
  // object's (or the engine's) result when the read fails.
  int16_t goToRow(int32_t row);
  // tag orders the rows (null: record order); rebuilds when reselectNow.
  void setSortTag(Tag* tag, bool reselectNow);
  // Drops the old query (without rebuilding), then parses text (null: no
  // query). A query that does not parse, or whose value is not logical, is
  // refused with the engine's code (reported through the environment);
  // the list is then without a query. 0 when accepted. Rebuilds when
  // reselectNow, whatever the result. -1 without a table.
  int setQuery(const char* text, bool reselectNow);
  // Drops an active query and rebuilds when reselectNow; nothing (and no
  // rebuild) when no query is active.
  void clearQuery(bool reselectNow);

  // Display fields, in column order. REQUIRES: field belongs to the object
  // readCurrent answers and outlives its use here.
  const std::vector<DataField*>& displayFields() const { return displayFields_; }
  void addDisplayField(DataField* field);
  void clearDisplayFields() { displayFields_.clear(); }

  Table* table() const { return table_; }
  DbObject* workObject() const { return work_; }
  Tag* sortTag() const { return sortTag_; }
  bool queryActive() const { return queryActive_; }
  // The source text of the active query, "" when none.
  const char* queryText() const;
  // The record number shown on row, -1 outside the list.
  int32_t recordNumberAt(int32_t row) const;
  // The record number goToRow last loaded; 0 before the first.
  int32_t currentRecord() const { return current_; }

 private:
  // Formats the table's current record into line_.
  void formatRow();

  DbObject* work_;
  Tag* sortTag_ = nullptr;
  std::unique_ptr<TableExpression> query_;
  int32_t rowCount_ = 0;
  int32_t current_ = 0;
  bool queryActive_ = false;
  std::vector<DataField*> displayFields_;
  char line_[kLineSize] = {};
  char status_[64] = {};
  Table* table_;
  // Entry i: the record on row i; one -1 after the last row.
  std::vector<int32_t> records_;
};

}  // namespace quillon
