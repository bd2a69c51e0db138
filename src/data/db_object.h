#pragma once
// DbObject: the in-memory image of one record of one table: an ordered list
// of field objects (members of the subclasses; the list does not own them),
// the record's number, its deletion mark, a changed byte and a locked byte.
//
// Record number: -1 unbound, 0 a new record not yet appended (SetAppend),
// else the record's number in the table.
//
// Fields are bound to columns by their field numbers (1-based positions);
// BaseFieldCount tells how many leading columns the base classes define
// (0 here). All fields of a record share its group number, which data
// messages and the element ids of its entry fields carry.
//
// Results follow the engine's codes (xbase/engine_result.h) with those of
// data/data_result.h: 70 not bound, 40 nothing to save, -50 nothing to
// lock, -920 a field without buffer. A failed write leaves the object
// changed, so that saving it again tries the write again.
//
// REQUIRES: the bound table stays open while the object is bound to it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_field.h"
#include "tui/rtti_object.h"

namespace quillon {

class Table;

class DbObject : public RttiObject {
 public:
  explicit DbObject(int16_t groupNumber = 0);
  ~DbObject() override;
  DbObject(const DbObject&) = delete;
  DbObject& operator=(const DbObject&) = delete;

  bool isA(std::string_view name) const override;

  // Bound to a table.
  virtual bool IsValid() const;
  // Writes the record when it changed: a new record is appended
  // (AppendNew), an existing one is stored and written at once. 0, 70 not
  // bound, 40 unchanged (the table is not touched), or the engine's code
  // (20 when a unique tag refuses the record).
  virtual int Save();
  // Binds to the table's current record and loads it. A changed object
  // bound elsewhere is saved first (and the table put back on its record);
  // a failure there stops the attach. 70 when table is null.
  virtual int Attach(Table* table);
  // -50 when unbound or on no record (new records included).
  virtual int Lock();
  // Does nothing when not locked; the engine writes the changed record.
  virtual int Unlock();
  // Loads the record again, dropping unsaved changes. A new record is
  // discarded instead: the object is unbound. 70 when not bound.
  virtual int Reload();
  // Prepares a new record (number 0) in the table; the fields keep their
  // values. A changed object bound elsewhere is saved first. 70 when table
  // is null.
  virtual int SetAppend(Table* table);
  // The changed byte, or any field's changed flag.
  virtual bool IsChanged() const;
  // Marks the object and every field changed (so every field is written).
  virtual void MarkChanged();
  virtual int16_t BaseFieldCount() const { return 0; }
  // Validation before a write: null when the record may be written, else
  // a message and, in *controlId, the id of the dialog control to focus
  // (3, the Cancel button, when the object is not bound; a field's element
  // id in the subclasses' checks).
  virtual const char* ErrorText(int16_t* controlId) const;
  // The first field with that field number, or null.
  virtual DataField* FindField(int16_t fieldNumber) const;

  // The column name of the field with that number on the bound table, or
  // null when unbound or there is no such field.
  const char* FieldName(int16_t fieldNumber) const;
  // Takes other's deletion mark and, for each field here, the value of
  // other's field with the same number (as text; a memo whole). 0, or the
  // first negative result of a field (the copy goes on).
  int CopyFrom(const DbObject& other);
  // Returns and clears the engine's pending error code; 70 when unbound.
  int TakeError();
  // A mark that differs from the deletion mark is taken and makes the
  // object changed.
  void SetDeleted(bool deleted);
  // From the table's current record: the deletion mark, then each field in
  // list order, stopping at the first non-zero result. Clears the changed
  // byte.
  int LoadFields();
  // Into the table's record buffer: the deletion mark, then each changed
  // field in list order, stopping at the first non-zero result. A negative
  // result puts the buffer back to the stored record (a started append is
  // dropped), so nothing of a store that failed part way is written later.
  // Clears the changed byte whatever the result.
  int StoreFields();
  // Appends the object as a new record: every field is written into a
  // blank record, the record number is taken, and the record is left
  // unlocked.
  int AppendNew();

  // An index tag name: the first 5 characters of base and the number
  // ("%.5s%d"), or with a suffix letter the first 4, the number and the
  // letter ("%.4s%d%c").
  static std::string MakeTagName(std::string_view base, int16_t number, char suffix = '\0');

  Table* table() const { return table_; }
  int32_t RecordNumber() const { return recordNumber_; }
  bool IsDeleted() const { return deleted_; }
  bool IsLocked() const { return locked_; }
  int16_t GroupNumber() const { return groupNumber_; }
  const std::vector<DataField*>& Fields() const { return fields_; }

 protected:
  // Appends a field to the list. REQUIRES: field outlives the object's use
  // of it (subclasses pass their own members).
  void AddField(DataField* field);
  // Forgets the table (record number -1).
  void Unbind();

 private:
  // Writes the stored record buffer now, so that a refusal is seen here.
  int WriteRecord();

  Table* table_ = nullptr;
  int32_t recordNumber_ = -1;
  std::vector<DataField*> fields_;
  int16_t groupNumber_;
  bool changed_ = false;
  bool deleted_ = false;
  bool locked_ = false;
};

}  // namespace quillon
