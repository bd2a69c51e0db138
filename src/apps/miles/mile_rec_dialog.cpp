#include "apps/miles/mile_rec_dialog.h"

#include <new>
#include <string>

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
// The reading's digits, the sign column and the entry point.
constexpr int16_t kReadingWidth = MileRec::kOdometerWidth + 2;
constexpr int16_t kUpdateBarWidth = 28;
constexpr int16_t kAppendBarWidth = 18;

// A PickList over names, or a plain entry without names.
void addNameControl(WinContainer* dialog, int16_t column, int16_t width, NameList* names,
                    DataField* field) {
  if (names != nullptr) {
    new (std::nothrow) PickList(dialog, kPickRows, width, kEntryRow, column, names, field);
  } else {
    new (std::nothrow) TextEntryField(dialog, 1, kPlainWidth, kEntryRow, column, field);
  }
}

}  // namespace

// A reading as the numeric entry edits it: one column wider than the
// field, because the entry keeps its first column for a sign and would
// otherwise take only five digits. Values pass to and from the field as
// they are, so the field still refuses what it cannot hold.
class ReadingEntryValue : public AbsDatField {
 public:
  explicit ReadingEntryValue(LongDataField& reading)
      : AbsDatField(reading.readOnly(), reading.groupNumber(), reading.fieldNumber()),
        reading_(&reading) {}

  int16_t elementId() const override { return reading_->elementId(); }
  bool query(int16_t kind) const override { return reading_->query(kind); }
  int16_t Length() const override { return static_cast<int16_t>(reading_->Length() + 1); }
  int16_t GetString(char* buffer, int16_t size) const override {
    return reading_->GetString(buffer, size);
  }
  int16_t SetString(const char* text) override { return reading_->SetString(text); }
  std::string RefusalText(const char* text) const override {
    return reading_->RefusalText(text);
  }

 private:
  LongDataField* reading_;
};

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
    addReading(record->odBeg, 16, begin_);
    addReading(record->odEnd, 24, end_);
    addNameControl(this, 52, 10, record->vehicles(), &record->vehicle);
    addNameControl(this, 63, 11, record->chargeCodes(), &record->chargeCode);
    new (std::nothrow) TextEntryField(this, 1, 40, 6, 2, &record->desc);
  }
  if (mode == Mode::kNew) {
    addAppendBar(this, buttonRow(), (kColumns - kAppendBarWidth) / 2);
  } else {
    addUpdateBar(this, buttonRow(), (kColumns - kUpdateBarWidth) / 2);
  }
  if (record != nullptr) selectById(record->date.elementId());
}

MileRecDialog::~MileRecDialog() {
  // The reading entries refer to begin_ and end_: they go first.
  deleteChildren();
}

void MileRecDialog::addReading(LongDataField& reading, int16_t column,
                               std::unique_ptr<ReadingEntryValue>& value) {
  value.reset(new (std::nothrow) ReadingEntryValue(reading));
  if (value != nullptr) {
    new (std::nothrow) NumericEntryField(this, 1, kReadingWidth, kEntryRow, column, value.get());
  }
}

bool MileRecDialog::isA(std::string_view name) const {
  return name == "MileRecDialog" || DbfDialog::isA(name);
}

}  // namespace quillon
