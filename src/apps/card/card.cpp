/*
 * Builds a contact record on top of the dated one: the constructor registers the card's fields
 * with the object, while DefineFields and DefineTags describe the same data to a table. Both field
 * lists follow the FieldNumber order, so a new field must take the same place in the enum, the
 * constructor and DefineFields.
 */
#include "apps/card/card.h"

#include "xbase/table_definition.h"

namespace quillon {

Card::Card(int16_t groupNumber) : DatedDbObj(groupNumber) {
  for (DataField* f : std::initializer_list<DataField*>{&company, &contact, &phone1, &phone2,
                                                        &street, &city, &state, &zipCode,
                                                        &notes}) {
    AddField(f);
  }
}

bool Card::isA(std::string_view name) const { return name == "Card" || DatedDbObj::isA(name); }

void Card::DefineFields(Field4info& fields) {
  // The base columns come first, so that COMPANY lands on number 4, kCompany.
  DatedDbObj::DefineFields(fields);
  fields.add("COMPANY", 'C', 30, 0);
  fields.add("CONTACT", 'C', 25, 0);
  fields.add("PHONE1", 'C', PhoneDataField::kCapacity, 0);
  fields.add("PHONE2", 'C', PhoneDataField::kCapacity, 0);
  fields.add("STREET", 'C', 30, 0);
  fields.add("CITY", 'C', 20, 0);
  fields.add("STATE", 'C', 2, 0);
  fields.add("ZIPCODE", 'C', ZipDataField::kCapacity, 0);
  fields.add("NOTES", 'C', 60, 0);
}

void Card::DefineTags(Tag4info& tags, std::string_view applicationName) {
  DatedDbObj::DefineTags(tags, applicationName);
  tags.add(MakeTagName(applicationName, kCompany), "COMPANY");
  tags.add(MakeTagName(applicationName, kZipCode), "ZIPCODE");
}

}  // namespace quillon
