#pragma once
// The card table of the card manager as vCards, and vCards as cards.
//
// A card table has the character fields COMPANY, CONTACT, PHONE1, PHONE2,
// STREET, CITY, STATE, ZIPCODE and NOTES, and may have CRDFILE (its card
// file); the program's own table also has KEYTHIS, DATECRT and DATEUPDT,
// which an import fills as the program would.
//
// A card as a vCard 4.0:
//   FN          CONTACT, or COMPANY for a card without a contact (then
//               KIND:org says the card is of the company)
//   N           CONTACT as family;given: the part before a comma, or else
//               the last word, is the family name
//   ORG         COMPANY
//   TEL         PHONE1 (PREF=1), PHONE2, as the program shows them:
//               (212)555-1234 x12, the " x" left out without an extension
//   ADR         ;;STREET;CITY;STATE;ZIPCODE; (the zip as 12345-6789)
//   NOTE        NOTES
//   CATEGORIES  CRDFILE
// Blank fields give no property.
//
// A vCard as a card (3.0 and 4.0):
//   COMPANY     ORG, its parts joined by ", "
//   CONTACT     FN, unless KIND is org; without FN, N as given family
//   PHONE1/2    the first two TEL by preference (PREF, then order), as
//               text or tel: URI: 10 digits (a leading country code 1 is
//               dropped), or 7 without the area code, and an extension of
//               at most 5 digits after x, ext or ;ext=
//   STREET, CITY, STATE, ZIPCODE
//               the first ADR by preference: its extended address and
//               street (", " between them), locality, region, postal code
//               (5 or 9 digits)
//   NOTES       the first NOTE, line breaks as blanks
//   CRDFILE     the first category, in capitals
// Every value must fit its field (no character is changed or dropped);
// what does not is a problem that refuses the card. Telephone numbers and
// addresses beyond those kept are told of as notes.

#include <string>
#include <vector>

namespace quillon {

class Field;
class Table;
struct Vcard;

struct CardColumns {
  Field* company = nullptr;
  Field* contact = nullptr;
  Field* phone1 = nullptr;
  Field* phone2 = nullptr;
  Field* street = nullptr;
  Field* city = nullptr;
  Field* state = nullptr;
  Field* zip = nullptr;
  Field* notes = nullptr;
  Field* cardFile = nullptr;  // null when the table has none
  Field* key = nullptr;       // KEYTHIS, DATECRT, DATEUPDT: for imports
  Field* created = nullptr;
  Field* updated = nullptr;
};

// Finds the card fields of table (with KEYTHIS, DATECRT and DATEUPDT too
// when forImport). "" when they are all there as character (dates: date)
// fields, otherwise why the table is no card table.
std::string findCardColumns(Table& table, bool forImport, CardColumns* out);

// The vCard of the table's current record, every line folded, in UTF-8.
std::string cardToVcard(const CardColumns& columns);

// The bytes a new card stores in each of its fields (CRDFILE only when the
// table has it); key and dates are left to the caller.
struct CardValues {
  std::vector<std::pair<Field*, std::string>> fields;
};

// Reads card into *out. False when it cannot be a card, with a problem per
// value in *problems ("TEL \"+44 20 7946 0958\": ..."); *notes gets what
// was left out.
bool vcardToCard(const Vcard& card, const CardColumns& columns, CardValues* out,
                 std::vector<std::string>* problems, std::vector<std::string>* notes);

}  // namespace quillon
