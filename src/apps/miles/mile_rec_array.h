#pragma once
// MileRecArray: the record list of the mileage log, the trips of the
// table's selection in the order of the sort tag. New and Update run the
// trip dialog (mile_rec_dialog.h): "New Mileage Record" on a copy of the
// manager's record that shares its name lists, "Edit Mileage Record" on
// the manager's record itself, so a saved trip teaches both lists. Rows
// are read into the list's own record, which has no name lists.
// Default columns: DATE, VEHID, ODBEG, ODEND, DESC.
//
// REQUIRES: work (the manager's record) and table outlive the list.

#include <cstdint>
#include <memory>
#include <string_view>

#include "apps/miles/mile_rec.h"
#include "tables/db_object_array.h"

namespace quillon {

class MileRecArray : public DbObjectArray {
 public:
  MileRecArray(WinContainer* parent, MileRec* work, Table* table);

  bool isA(std::string_view name) const override;

  std::unique_ptr<DbfDialog> createEditDialog() override;
  std::unique_ptr<DbfDialog> createNewDialog(DbObject* record) override;
  std::unique_ptr<DbObject> GetTempObject() override;
  void setDefaultFields() override;
  DbObject* readCurrent(Table& table) override;

 private:
  MileRec* work_;
  MileRec row_;  // the current row is read into this one
};

}  // namespace quillon
