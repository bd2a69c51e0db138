// Record objects: binding, loading, copying and tag names. Writing is in
// db_object_save.cpp.
#include "data/db_object.h"

#include <algorithm>
#include <cstdio>

#include "data/data_result.h"
#include "data/memo_data_field.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

DbObject::DbObject(int16_t groupNumber) : groupNumber_(groupNumber) { fields_.reserve(8); }

// Unbinding does not save, so edits still pending when the object goes away are lost unless Save
// was called first.
DbObject::~DbObject() { Unbind(); }

bool DbObject::isA(std::string_view name) const {
  return name == "DbObject" || RttiObject::isA(name);
}

void DbObject::AddField(DataField* field) {
  if (field != nullptr) fields_.push_back(field);
}

void DbObject::Unbind() {
  table_ = nullptr;
  recordNumber_ = -1;
}

bool DbObject::IsValid() const { return table_ != nullptr; }

// Binds to the table's current record. Pending edits are saved first, and a failed save returns
// before the binding changes, so they are still held.
int DbObject::Attach(Table* table) {
  if (table == nullptr) return kNotBound;
  if (table_ != nullptr && IsChanged()) {
    // Saving may move the table (an append, another record): come back.
    const bool wasEof = table->eof();
    const int32_t where = table->recordNumber();
    if (int rc = Save()) return rc;
    // At end of file there is no record to return to, so go(0) is used, and the kEof it answers is
    // the expected result.
    int rc = table->go(wasEof ? 0 : where);
    if (rc == kEof && wasEof) rc = 0;
    if (rc != 0) return rc;
  }
  table_ = table;
  TakeError();
  recordNumber_ = table->recordNumber();
  return LoadFields();
}

// Record number 0 marks a record not yet in the table. The field values are left as they are.
int DbObject::SetAppend(Table* table) {
  if (table == nullptr) return kNotBound;
  if (table_ != nullptr && IsChanged()) {
    if (int rc = Save()) return rc;
  }
  table_ = table;
  recordNumber_ = 0;
  return 0;
}

// A record being appended has nothing to read back, so it is unbound instead.
int DbObject::Reload() {
  if (table_ == nullptr) return kNotBound;
  if (recordNumber_ == 0) {
    Unbind();
    return 0;
  }
  TakeError();
  if (int rc = table_->go(recordNumber_)) return rc;
  return LoadFields();
}

bool DbObject::IsChanged() const {
  return changed_ ||
         std::any_of(fields_.begin(), fields_.end(), [](DataField* f) { return f->IsChanged(); });
}

void DbObject::MarkChanged() {
  changed_ = true;
  for (DataField* f : fields_) f->MarkChanged();
}

const char* DbObject::ErrorText(int16_t* controlId) const {
  if (IsValid()) return nullptr;
  if (controlId != nullptr) *controlId = 3;  // the dialog's Cancel button
  return "Database error: table is invalid";
}

DataField* DbObject::FindField(int16_t fieldNumber) const {
  for (DataField* f : fields_) {
    if (f->fieldNumber() == fieldNumber) return f;
  }
  return nullptr;
}

const char* DbObject::FieldName(int16_t fieldNumber) const {
  if (table_ == nullptr) return nullptr;
  DataField* f = FindField(fieldNumber);
  return f ? f->ColumnName(*table_) : nullptr;
}

// Fields are paired by field number, and those the other record lacks keep their value. An error
// does not stop the copy; the first negative code is returned at the end.
int DbObject::CopyFrom(const DbObject& other) {
  SetDeleted(other.deleted_);
  int result = 0;
  std::string text;
  for (DataField* f : fields_) {
    const DataField* from = other.FindField(f->fieldNumber());
    if (from == nullptr) continue;
    if (f->isA("MemoDataField") && from->isA("MemoDataField")) {
      // Whole: a memo may be longer than a 16-bit text length reaches.
      static_cast<MemoDataField*>(f)->SetText(static_cast<const MemoDataField*>(from)->Text());
      continue;
    }
    const int16_t wider = std::max(f->Length(), from->Length());
    text.assign(static_cast<size_t>(wider) + 1, '\0');
    // The size is worked out as an int and capped, because a length of 32767 plus the terminator
    // would not fit in 16 bits.
    from->GetString(text.data(), static_cast<int16_t>(std::min<int>(wider + 1, INT16_MAX)));
    const int rc = f->SetString(text.c_str());
    if (rc < 0 && result == 0) result = rc;
  }
  return result;
}

// Reading the code also resets it, so a second call answers 0 unless a new error has come up.
int DbObject::TakeError() {
  if (table_ == nullptr) return kNotBound;
  CODE4& env = table_->environment();
  const int code = env.errorCode();
  env.setErrorCode(0);
  return code;
}

void DbObject::SetDeleted(bool deleted) {
  if (deleted != deleted_) {
    deleted_ = deleted;
    changed_ = true;
  }
}

// The first failing field ends the load, and the fields after it keep their old values and flags.
int DbObject::LoadFields() {
  if (table_ == nullptr) return kNotBound;
  changed_ = false;
  deleted_ = table_->deleted();
  for (DataField* f : fields_) {
    if (int rc = f->Load(*table_)) return rc;
  }
  return 0;
}

// "MILES" with 2 gives "MILES2". A suffix costs one character of the base, so adding 'A' gives
// "MILE2A", and the name keeps the same length.
std::string DbObject::MakeTagName(std::string_view base, int16_t number, char suffix) {
  std::string name(base.substr(0, suffix != '\0' ? 4 : 5));
  name += std::to_string(number);
  if (suffix != '\0') name += suffix;
  return name;
}

}  // namespace quillon
