#pragma once
// CardDialog: the record edit dialog of a card, 70 columns by 14 rows,
// centred on its parent. Labels in attribute 2; each entry edits the card
// field beside it:
//
//   row  label (column)         field    entry column, width
//   2    "Company:" (2)         COMPANY  12, 31
//   3    "Contact:" (2)         CONTACT  12, 26
//   4    "Phone(1):" (2)        PHONE1   12, template width + 1
//   4    "Phone(2):" (34)       PHONE2   44, template width + 1
//   5    "Address:" (2)         STREET   12, 31
//   6    "City:" (2)            CITY     12, 21
//   6    "State:" (37)          STATE    44, 3
//   7    "Zipcode:" (2)         ZIPCODE  12, template width + 1
//   8    "Notes:" (2)
//   9                           NOTES    2, 61
//
// The telephone and zip entries are as wide as their templates show the
// value, plus one. A new-record dialog gets the append bar, an edit dialog
// the update bar, centred on the button row. The cursor starts in the
// COMPANY entry; Tab follows the rows above.
//
// REQUIRES: the record outlives the dialog.

#include <cstdint>
#include <string_view>

#include "tables/dbf_dialog.h"

namespace quillon {

class AbsDatField;
class Card;

class CardDialog : public DbfDialog {
 public:
  static constexpr int16_t kRows = 14;
  static constexpr int16_t kColumns = 70;

  // record may be null (an empty dialog that saves nothing).
  CardDialog(WinContainer* parent, Card* record, const char* title, bool newRecord);

  bool isA(std::string_view name) const override;

 protected:
  // One more entry on the COMPANY row, after the COMPANY entry in the Tab
  // order: its label, drawn in its own attribute, and the entry (none when
  // field is null).
  struct ExtraEntry {
    const char* label = nullptr;
    int16_t labelColumn = 0;
    uint8_t labelAttribute = 0;
    int16_t column = 0;
    int16_t width = 0;
    AbsDatField* field = nullptr;
  };
  CardDialog(WinContainer* parent, Card* record, const char* title, bool newRecord,
             const ExtraEntry& extra);
};

}  // namespace quillon
