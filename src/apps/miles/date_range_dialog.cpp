/*
 * Lays out the date range dialog and reads its answer. The constructor loads the two date fields,
 * draws the frame and labels and makes the controls; each entry edits its own field, from which
 * begin and end later fetch the text.
 */
#include "apps/miles/date_range_dialog.h"

#include <new>

#include "tui/button.h"
#include "tui/cell.h"
#include "tui/message_box.h"
#include "tui/text_entry_field.h"

namespace quillon {

namespace {
constexpr int16_t kButtonWidth = 8;

std::string valueOf(const DateDataField& f) {
  char text[16] = {};
  f.GetString(text, sizeof text);
  return text;
}
}  // namespace

// Claims to be required whatever the field holds and leaves the other questions to the base class.
bool DateRangeDialog::RequiredDate::query(int16_t kind) const {
  return kind == fieldquery::Required || DateDataField::query(kind);
}

DateRangeDialog::DateRangeDialog(WinContainer* owner, std::string_view begin,
                                 std::string_view end)
    : ModalDialog(owner, kRows, kColumns, 0, 0) {
  centreOn(owner, kRows, kColumns, top_, left_);
  drawFrame(box::DoubleH, box::DoubleV);
  begin_.SetBytes(begin.data(), static_cast<int16_t>(begin.size()));
  end_.SetBytes(end.data(), static_cast<int16_t>(end.size()));

  writeAt(1, 2, "Begin Date:", attribute());
  writeAt(1, 16, "End Date:", attribute());
  // Ten cells for the date with its slashes and one for the cursor make 11.
  const int16_t width = static_cast<int16_t>(begin_.InputLength() + 1);
  // The order in which the controls are made is the order of the focus. Cancel has to stay last,
  // or the step at the end would not come round to the begin date.
  new (std::nothrow) TextEntryField(this, 1, width, 2, 2, &begin_);
  new (std::nothrow) TextEntryField(this, 1, width, 2, 16, &end_);
  new (std::nothrow) Button(cmd::Ok, this, kButtonWidth, 3, 5, "~O~k");
  new (std::nothrow) Button(cmd::Cancel, this, kButtonWidth, 3, 15, "~C~ancel");
  // The last control made has the focus; the next one is the first made.
  cycleFocus(+1);
}

bool DateRangeDialog::isA(std::string_view name) const {
  return name == "DateRangeDialog" || ModalDialog::isA(name);
}

std::string DateRangeDialog::begin() const { return valueOf(begin_); }
std::string DateRangeDialog::end() const { return valueOf(end_); }

}  // namespace quillon
