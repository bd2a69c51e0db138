#pragma once
// Card2: a card (card.h) that belongs to a named card file:
//
//   13 CRDFILE  C 8   the card file's name, in capitals; blank = no file
//
// The table of Card2 records has the columns of Card, then CRDFILE, and
// exactly the tags of Card: none on CRDFILE. The class-name test answers
// as Card's does.

#include <cstdint>
#include <string>
#include <string_view>

#include "apps/card/card.h"
#include "data/upper_text_data_field.h"

namespace quillon {

class Card2 : public Card {
 public:
  static constexpr int16_t kCardFile = 13;
  static constexpr int16_t kCardFileWidth = 8;

  explicit Card2(int16_t groupNumber = 0);

  int16_t BaseFieldCount() const override { return kCardFile; }

  // The card file's name without trailing blanks.
  std::string CardFile() const;

  // Card's columns, then CRDFILE; the tags are Card's (Card::DefineTags).
  static void DefineFields(Field4info& fields);

  UpperTextDataField cardFile{GroupNumber(), kCardFile, kCardFileWidth};
};

}  // namespace quillon
