/*
 * Lays out a card's labels, entries and button bar in one constructor, to which the public one
 * passes an empty ExtraEntry. The entries are bound directly to the record's fields, so with a
 * null record the labels and the bar are still made but no entry is.
 */
#include "apps/card/card_dialog.h"

#include <new>

#include "apps/card/card.h"
#include "tables/dbf_button_bars.h"
#include "tui/cell.h"
#include "tui/text_entry_field.h"

namespace quillon {

namespace {

constexpr int16_t kEntryColumn = 12;

struct Label {
  int16_t row;
  int16_t column;
  const char* text;
};

constexpr Label kLabels[] = {
    {2, 2, "Company:"}, {3, 2, "Contact:"}, {4, 2, "Phone(1):"}, {4, 34, "Phone(2):"},
    {5, 2, "Address:"}, {6, 2, "City:"},    {6, 37, "State:"},   {7, 2, "Zipcode:"},
    {8, 2, "Notes:"},
};

// Wide enough for the value as its template shows it, and the cursor
// after it.
int16_t shownWidth(const DataField& field) {
  // A template showing 20 characters gives an entry 21 wide.
  return static_cast<int16_t>(field.InputLength() + 1);
}

}  // namespace

CardDialog::CardDialog(WinContainer* parent, Card* record, const char* title, bool newRecord)
    : CardDialog(parent, record, title, newRecord, ExtraEntry{}) {}

CardDialog::CardDialog(WinContainer* parent, Card* record, const char* title, bool newRecord,
                       const ExtraEntry& extra)
    : DbfDialog(parent, kRows, kColumns, title, record ? record->GroupNumber() : 0, record) {
  for (const Label& l : kLabels) writeAt(l.row, l.column, l.text, attr::Green);
  if (extra.field != nullptr) writeAt(2, extra.labelColumn, extra.label, extra.labelAttribute);
  if (record != nullptr) {
    // In creation order, which is the order Tab and Enter follow.
    const auto entry = [this](int16_t row, int16_t column, int16_t width, AbsDatField* field) {
      // The entry is reached through its parent, this dialog, so the pointer is not kept. If
      // memory runs out, nothrow yields null and that entry is missing.
      new (std::nothrow) TextEntryField(this, 1, width, row, column, field);
    };
    entry(2, kEntryColumn, 31, &record->company);
    // Made between COMPANY and CONTACT because its place in the Tab order comes from the moment of
    // creation.
    if (extra.field != nullptr) entry(2, extra.column, extra.width, extra.field);
    entry(3, kEntryColumn, 26, &record->contact);
    entry(4, kEntryColumn, shownWidth(record->phone1), &record->phone1);
    entry(4, 44, shownWidth(record->phone2), &record->phone2);
    entry(5, kEntryColumn, 31, &record->street);
    entry(6, kEntryColumn, 21, &record->city);
    entry(6, 44, 3, &record->state);
    entry(7, kEntryColumn, shownWidth(record->zipCode), &record->zipCode);
    entry(9, 2, 61, &record->notes);
  }
  if (newRecord) {
    // With a bar 18 wide, 70 less 18 leaves 52, so it starts at column 26.
    addAppendBar(this, buttonRow(), (kColumns - kAppendBarWidth) / 2);
  } else {
    addUpdateBar(this, buttonRow(), (kColumns - kUpdateBarWidth) / 2);
  }
  // Names COMPANY by its element id once everything exists, so the starting entry does not hinge
  // on what was created last.
  if (record != nullptr) selectById(record->company.elementId());
}

bool CardDialog::isA(std::string_view name) const {
  return name == "CardDialog" || DbfDialog::isA(name);
}

}  // namespace quillon
