/*
 * Extends a card with its CRDFILE field, adding it after Card's own twelve both in the record
 * object and in the table definition.
 */
#include "apps/card2/card2.h"

#include "xbase/table_definition.h"

namespace quillon {

Card2::Card2(int16_t groupNumber) : Card(groupNumber) { AddField(&cardFile); }

std::string Card2::CardFile() const {
  std::string name(cardFile.Bytes() ? cardFile.Bytes() : "", static_cast<size_t>(cardFile.Length()));
  // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

void Card2::DefineFields(Field4info& fields) {
  Card::DefineFields(fields);
  fields.add("CRDFILE", 'C', kCardFileWidth, 0);
}

}  // namespace quillon
