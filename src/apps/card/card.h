#pragma once
// Card: one business contact, a dated keyed record (KEYTHIS, DATECRT,
// DATEUPDT first), then:
//
//    4 COMPANY  C 30   company name
//    5 CONTACT  C 25   contact person
//    6 PHONE1   C 15   first telephone number (PhoneDataField: digits only)
//    7 PHONE2   C 15   second telephone number
//    8 STREET   C 30   street address
//    9 CITY     C 20   city
//   10 STATE    C 2    state code
//   11 ZIPCODE  C 9    postal code (ZipDataField: digits only)
//   12 NOTES    C 60   free notes
//
// The field list keeps this order, which is the order wherever all fields
// of a card are enumerated (field selection, printing). A derived record
// numbers its own fields from 13.
//
// Tags (besides the dated keyed record's): one ascending, non-unique tag on
// COMPANY and one on ZIPCODE, named from the application name's first five
// characters and the field number (CARD24 and CARD211 for CARD2).
//
// A new card is blank; any value, an all-blank card too, may be saved.

#include <cstdint>
#include <string_view>

#include "data/dated_db_obj.h"
#include "data/phone_data_field.h"
#include "data/text_data_field.h"
#include "data/zip_data_field.h"

namespace quillon {

class Card : public DatedDbObj {
 public:
  enum FieldNumber : int16_t {
    kCompany = 4,
    kContact,
    kPhone1,
    kPhone2,
    kStreet,
    kCity,
    kState,
    kZipCode,
    kNotes,
  };

  explicit Card(int16_t groupNumber = 0);

  bool isA(std::string_view name) const override;
  int16_t BaseFieldCount() const override { return kNotes; }

  static void DefineFields(Field4info& fields);
  static void DefineTags(Tag4info& tags, std::string_view applicationName);

  TextDataField company{GroupNumber(), kCompany, 30};
  TextDataField contact{GroupNumber(), kContact, 25};
  PhoneDataField phone1{GroupNumber(), kPhone1};
  PhoneDataField phone2{GroupNumber(), kPhone2};
  TextDataField street{GroupNumber(), kStreet, 30};
  TextDataField city{GroupNumber(), kCity, 20};
  TextDataField state{GroupNumber(), kState, 2};
  ZipDataField zipCode{GroupNumber(), kZipCode};
  TextDataField notes{GroupNumber(), kNotes, 60};
};

}  // namespace quillon
