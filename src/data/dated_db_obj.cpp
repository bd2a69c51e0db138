/*
 * Adds creation and update dates to a keyed record. The fields are bound by position, so the
 * numbers 2 and 3 in the constructor must match the order in which DefineFields adds the columns
 * after the key.
 */
#include "data/dated_db_obj.h"

#include "xbase/table_definition.h"

namespace quillon {

DatedDbObj::DatedDbObj(int16_t groupNumber)
    : KeyedDbObj(groupNumber),
      created_(groupNumber, 2, /*readOnly=*/true),
      updated_(groupNumber, 3, /*readOnly=*/true) {
  AddField(&created_);
  AddField(&updated_);
}

bool DatedDbObj::isA(std::string_view name) const {
  return name == "DatedDbObj" || KeyedDbObj::isA(name);
}

int DatedDbObj::SetAppend(Table* table) {
  if (int rc = KeyedDbObj::SetAppend(table)) return rc;
  created_.SetToday();
  updated_.SetToday();
  return 0;
}

int DatedDbObj::Save() {
  // Tested before stamping, since a new date would itself mark the record changed and make an
  // unchanged save write.
  if (IsChanged()) updated_.SetToday();
  return KeyedDbObj::Save();
}

void DatedDbObj::DefineFields(Field4info& fields) {
  KeyedDbObj::DefineFields(fields);
  fields.add("DATECRT", 'D', DateDataField::kCapacity, 0);
  fields.add("DATEUPDT", 'D', DateDataField::kCapacity, 0);
}

void DatedDbObj::DefineTags(Tag4info& tags, std::string_view applicationName) {
  KeyedDbObj::DefineTags(tags, applicationName);
  tags.add(MakeTagName(applicationName, 2), "DATECRT");
  tags.add(MakeTagName(applicationName, 3), "DATEUPDT");
}

}  // namespace quillon
