/*
 * Builds the trip dialog entirely in its constructor: labels first, then entries tied to the
 * record's own fields, then the button bar that suits the mode. The entries hold pointers into the
 * record, so it has to stay alive while they do. With a null record only the frame, title and bar
 * are made.
 */
#include "apps/miles/mile_rec_dialog.h"

#include <new>

#include "apps/miles/mile_rec.h"
#include "tables/dbf_button_bars.h"
#include "tables/pick_or_enter_dialog.h"
#include "tui/numeric_entry_field.h"
#include "tui/text_entry_field.h"

namespace quillon {

namespace {

constexpr int16_t kLabelRow = 2;
constexpr int16_t kEntryRow = 3;
constexpr int16_t kPickRows = 7;
constexpr int16_t kPlainWidth = 10;
// The reading's digits and the entry point.
constexpr int16_t kReadingWidth = MileRec::kOdometerWidth + 1;

// A PickList over names, or a plain entry without names.
void addNameControl(WinContainer* dialog, int16_t column, int16_t width, NameList* names,
                    DataField* field) {
  // Only the PickList uses width; the plain entry is kPlainWidth cells, so the charge code goes
  // from 11 cells to 10 without a list.
  if (names != nullptr) {
    new (std::nothrow) PickList(dialog, kPickRows, width, kEntryRow, column, names, field);
  } else {
    new (std::nothrow) TextEntryField(dialog, 1, kPlainWidth, kEntryRow, column, field);
  }
}

}  // namespace

MileRecDialog::MileRecDialog(WinContainer* parent, MileRec* record, Mode mode)
    : DbfDialog(parent, kRows, kColumns,
                mode == Mode::kNew ? "New Mileage Record" : "Edit Mileage Record",
                record != nullptr ? record->GroupNumber() : 0, record) {
  if (record != nullptr) {
    const uint8_t label = attribute();
    writeAt(kLabelRow, 2, "Date:", label);
    writeAt(kLabelRow, 16, "Odometer:", label);
    writeAt(kLabelRow, 52, "Vehicle:", label);
    writeAt(kLabelRow, 63, "ChrgCode:", label);
    writeAt(5, 2, "Destination:", label);

    // In creation order, which is the order Tab follows.
    new (std::nothrow) TextEntryField(this, 1, 12, kEntryRow, 2, &record->date);
    new (std::nothrow) NumericEntryField(this, 1, kReadingWidth, kEntryRow, 16, &record->odBeg);
    // The first reading covers columns 16 to 22, which leaves column 23 blank between the two.
    new (std::nothrow) NumericEntryField(this, 1, kReadingWidth, kEntryRow, 24, &record->odEnd);
    addNameControl(this, 52, 10, record->vehicles(), &record->vehicle);
    addNameControl(this, 63, 11, record->chargeCodes(), &record->chargeCode);
    new (std::nothrow) TextEntryField(this, 1, 40, 6, 2, &record->desc);
  }
  if (mode == Mode::kNew) {
    // Centred: an 18-column bar starts at (76 - 18) / 2 = 29.
    addAppendBar(this, buttonRow(), (kColumns - kAppendBarWidth) / 2);
  } else {
    addUpdateBar(this, buttonRow(), (kColumns - kUpdateBarWidth) / 2);
  }
  // Has to follow the creation of the entries, since it looks for the one that carries the date
  // field's id.
  if (record != nullptr) selectById(record->date.elementId());
}

bool MileRecDialog::isA(std::string_view name) const {
  return name == "MileRecDialog" || DbfDialog::isA(name);
}

}  // namespace quillon
