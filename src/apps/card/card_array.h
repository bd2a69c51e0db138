#pragma once
// CardArray: the record list of cards. Rows are read into a card of the
// list's own; the edit dialog ("Edit Card") works on the window's card
// record, the new-record dialog ("New Card") on the record it is given.
// Without saved "FIELDS" the columns are COMPANY, PHONE1 and CONTACT.
//
// REQUIRES: work (the window's record) and table outlive the list.

#include <cstdint>
#include <memory>
#include <string_view>

#include "apps/card/card.h"
#include "tables/db_object_array.h"

namespace quillon {

class CardArray : public DbObjectArray {
 public:
  CardArray(WinContainer* parent, Card* work, Table* table);

  bool isA(std::string_view name) const override;

  std::unique_ptr<DbfDialog> createEditDialog() override;
  // REQUIRES: record isA "Card" (null otherwise).
  std::unique_ptr<DbfDialog> createNewDialog(DbObject* record) override;
  std::unique_ptr<DbObject> GetTempObject() override;
  void setDefaultFields() override;
  DbObject* readCurrent(Table& table) override;

  Card* work() const { return work_; }

 protected:
  // reader: the card the rows are read into (a derived list's own kind of
  // card, whose fields the display columns may then name).
  CardArray(WinContainer* parent, Card* work, Table* table, std::unique_ptr<Card> reader);

 private:
  Card* work_;
  std::unique_ptr<Card> reader_;
};

}  // namespace quillon
