#pragma once
// Card2Array: the record list of the multi-file card manager. It shows one
// card file at a time together with the cards of no file (the query of
// card_file_query.h); the file is "NOTFILED" until another is selected.
// Rows are read into a Card2, so CRDFILE may be one of the columns.
//
// New cards start in the current card file; the edit dialog is the
// Card2Dialog ("Edit Card") on the window's record, where the file can be
// changed; the new-record dialog is the plain card dialog ("New Card").
//
// Printing a row prints that card through the print script named by
// "PRINTSPEC" in the profile section named after the table's alias:
//   missing or empty   "Profile missing printspec"              (Card Print)
//   script refused     "Error %d processing printspec=%.40s"    (Card Print)
// Otherwise the card's values fill the script's placeholders and the page
// goes to the destination the print options give (none: nothing printed),
// under a note "Writing page"; a destination that fails shows "An error
// occurred while printing" (Card Print).
//
// REQUIRES: work (the window's record), table and the environment's parts
// outlive the list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "apps/card/card_array.h"
#include "apps/card2/card2.h"
#include "tables/browse_environment.h"

namespace quillon {

class Card2Array : public CardArray {
 public:
  // Shows "NOTFILED" from the next rebuild on (the rows the base list built
  // at once are all undeleted cards).
  Card2Array(WinContainer* parent, Card2* work, Table* table, const BrowseEnvironment& env);

  bool isA(std::string_view name) const override;

  std::unique_ptr<DbObject> GetTempObject() override;
  std::unique_ptr<DbfDialog> createEditDialog() override;
  // True whenever the row could be asked for (see above); false only
  // without print options.
  bool printRow(int32_t row, RttiObject* options) override;

  // Makes name (normalised, card_file_query.h) the current card file and
  // restricts the list to it; rebuilds when reselectNow. A name no query
  // can hold is refused with kUnquotableCardFile (title "Select File") and
  // nothing changes: false.
  bool selectFile(std::string_view name, bool reselectNow = true);

  const std::string& cardFile() const { return file_; }
  // The window's record, which the constructor took as a Card2.
  Card2* work2() const { return static_cast<Card2*>(work()); }

 private:
  BrowseEnvironment env_;
  std::string file_;
};

}  // namespace quillon
