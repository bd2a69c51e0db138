/*
 * Supplies the mileage list with its dialogs, columns and current row: the edit dialog works on
 * work_ itself, a new trip on a copy of it, and rows are read into row_, so reading a row does not
 * disturb work_.
 */
#include "apps/miles/mile_rec_array.h"

#include "apps/miles/mile_rec_dialog.h"

namespace quillon {

MileRecArray::MileRecArray(WinContainer* parent, MileRec* work, Table* table)
    : DbObjectArray(parent, work, table), work_(work), row_(work ? work->GroupNumber() : 0) {}

bool MileRecArray::isA(std::string_view name) const {
  return name == "MileRecArray" || DbObjectArray::isA(name);
}

std::unique_ptr<DbfDialog> MileRecArray::createEditDialog() {
  if (work_ == nullptr) return nullptr;
  return std::make_unique<MileRecDialog>(parentWindow(), work_, MileRecDialog::Mode::kEdit);
}

std::unique_ptr<DbfDialog> MileRecArray::createNewDialog(DbObject* record) {
  // The isA test makes the static_cast below valid; another kind of record gets no dialog.
  if (record == nullptr || !record->isA("MileRec")) return nullptr;
  return std::make_unique<MileRecDialog>(parentWindow(), static_cast<MileRec*>(record),
                                         MileRecDialog::Mode::kNew);
}

std::unique_ptr<DbObject> MileRecArray::GetTempObject() {
  if (work_ == nullptr) return nullptr;
  return work_->SharingCopy();
}

void MileRecArray::setDefaultFields() {
  // These point into row_, so one readCurrent renews all five columns.
  addDisplayField(&row_.date);
  addDisplayField(&row_.vehicle);
  addDisplayField(&row_.odBeg);
  addDisplayField(&row_.odEnd);
  addDisplayField(&row_.desc);
}

DbObject* MileRecArray::readCurrent(Table& table) {
  row_.Attach(&table);
  return &row_;
}

}  // namespace quillon
