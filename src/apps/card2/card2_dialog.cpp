/*
 * Adds the "File:" entry to the card dialog and binds it to the record's cardFile, or to no field
 * when the record is null.
 */
#include "apps/card2/card2_dialog.h"

#include "apps/card2/card2.h"
#include "tui/cell.h"

namespace quillon {

Card2Dialog::Card2Dialog(WinContainer* parent, Card2* record, const char* title, bool newRecord)
    : CardDialog(parent, record, title, newRecord,
                 ExtraEntry{"File:", 44, attr::Yellow, 50, 9,
                            record != nullptr ? &record->cardFile : nullptr}) {}

bool Card2Dialog::isA(std::string_view name) const {
  return name == "Card2Dialog" || CardDialog::isA(name);
}

}  // namespace quillon
