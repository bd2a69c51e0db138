#pragma once
// Card2Dialog: the edit dialog of a filed card: the card dialog
// (card_dialog.h) with, on the COMPANY row, "File:" at column 44 in
// attribute 14 and an entry for CRDFILE at column 50, 9 cells wide (after
// COMPANY in the Tab order). The cursor starts in the COMPANY entry.
//
// Changing the name moves the card to another card file; once saved it
// leaves a list showing another file, unless the name is blank.
//
// REQUIRES: the record outlives the dialog.

#include <cstdint>
#include <string_view>

#include "apps/card/card_dialog.h"

namespace quillon {

class Card2;

class Card2Dialog : public CardDialog {
 public:
  // record may be null (an empty dialog that saves nothing).
  Card2Dialog(WinContainer* parent, Card2* record, const char* title, bool newRecord);

  bool isA(std::string_view name) const override;
};

}  // namespace quillon
