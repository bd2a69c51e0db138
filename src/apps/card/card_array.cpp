/*
 * Keeps two cards apart: reader_ is refilled for the rows being listed, while work_ is the record
 * the edit dialog changes. The display columns point into reader_, so readCurrent must load that
 * same object for a row's values to show.
 */
#include "apps/card/card_array.h"

#include "apps/card/card_dialog.h"

namespace quillon {

CardArray::CardArray(WinContainer* parent, Card* work, Table* table)
    : CardArray(parent, work, table, std::make_unique<Card>(work ? work->GroupNumber() : 0)) {}

CardArray::CardArray(WinContainer* parent, Card* work, Table* table, std::unique_ptr<Card> reader)
    : DbObjectArray(parent, work, table), work_(work), reader_(std::move(reader)) {}

bool CardArray::isA(std::string_view name) const {
  return name == "CardArray" || DbObjectArray::isA(name);
}

std::unique_ptr<DbfDialog> CardArray::createEditDialog() {
  return std::make_unique<CardDialog>(parentWindow(), work_, "Edit Card", /*newRecord=*/false);
}

std::unique_ptr<DbfDialog> CardArray::createNewDialog(DbObject* record) {
  // The type check has to come before the static_cast below, which checks nothing itself.
  if (record == nullptr || !record->isA("Card")) return nullptr;
  return std::make_unique<CardDialog>(parentWindow(), static_cast<Card*>(record), "New Card",
                                      /*newRecord=*/true);
}

std::unique_ptr<DbObject> CardArray::GetTempObject() {
  // A list without a work record falls back to group 0.
  return std::make_unique<Card>(work_ ? work_->GroupNumber() : 0);
}

void CardArray::setDefaultFields() {
  addDisplayField(&reader_->company);
  addDisplayField(&reader_->phone1);
  addDisplayField(&reader_->contact);
}

DbObject* CardArray::readCurrent(Table& table) {
  reader_->Attach(&table);
  return reader_.get();
}

}  // namespace quillon
