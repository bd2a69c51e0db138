/*
 * Lets the user step through the label formats of a table, edit one and leave with a format that
 * passes the layout checks. Values travel from record to format object to entries and back: Attach
 * or Reload fills the object, loadFields shows it, storeFields takes the entries back and Save
 * writes the record. The checks read the object, so entries must be stored before validate runs.
 * Both Ok and the move commands pass through validate, but they treat a refused format
 * differently.
 */
#include "print/label_layout_dialog.h"

#include <memory>
#include <new>

#include "print/label_format.h"
#include "tui/button.h"
#include "tui/cell.h"
#include "tui/data_msg.h"
#include "tui/message_box.h"
#include "tui/numeric_entry_field.h"
#include "tui/text_entry_field.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr const char* kTitle = "Label Layout";

struct Text {
  int16_t row;
  int16_t column;
  const char* text;
};

constexpr Text kTexts[] = {
    {2, 2, "Format Name"}, {1, 24, "Offsets"}, {2, 24, "top"},  {2, 29, "left"},
    {1, 34, "Label Size"}, {2, 34, "horz"},    {2, 40, "vert"}, {1, 46, "Labels on page"},
    {2, 46, "horz"},       {2, 52, "vert"},    {2, 61, "Want FF"},
};

constexpr int16_t kEntryRow = 3;
constexpr int16_t kButtonRow = 5;

}  // namespace

LabelLayoutDialog::LabelLayoutDialog(WinContainer* owner, Table* formats, LabelFormat* format)
    : ModalDialog(owner, kRows, kColumns, 0, 0), formats_(formats), format_(format) {
  // The base class was given 0, 0; the real position is set here. A 25 by 80 owner puts the dialog
  // at row 9, column 5.
  centreOn(owner, kRows, kColumns, top_, left_);
  setTitle(kTitle);
  drawFrame(box::DoubleH, box::DoubleV);
  for (const Text& t : kTexts) writeAt(t.row, t.column, t.text, attr::Green);
  if (format_ != nullptr) {
    LabelFormat& f = *format_;
    // The pointers are not kept: each control gets the dialog as its parent and is reached later
    // by id or broadcast. If an allocation fails, the dialog goes on without that control. Each
    // entry is one column wider than its field, such as 4 for the three digits of OFFS_TOP.
    new (std::nothrow) TextEntryField(this, 1, 21, kEntryRow, 2, &f.name);
    new (std::nothrow) NumericEntryField(this, 1, 4, kEntryRow, 24, &f.top);
    new (std::nothrow) NumericEntryField(this, 1, 4, kEntryRow, 29, &f.left);
    new (std::nothrow) NumericEntryField(this, 1, 4, kEntryRow, 34, &f.width);
    new (std::nothrow) NumericEntryField(this, 1, 4, kEntryRow, 40, &f.height);
    new (std::nothrow) NumericEntryField(this, 1, 3, kEntryRow, 46, &f.across);
    new (std::nothrow) NumericEntryField(this, 1, 3, kEntryRow, 52, &f.down);
    new (std::nothrow) TextEntryField(this, 1, 2, kEntryRow, 61, &f.formFeed);
  }
  // Creation order is also Tab order: from Cancel, Tab visits Next, Prev and Add, then wraps round
  // to the name.
  new (std::nothrow) Button(cmd::Ok, this, 8, kButtonRow, 2, "~O~k");
  new (std::nothrow) Button(cmd::Cancel, this, 8, kButtonRow, 12, "~C~ancel");
  new (std::nothrow) Button(cmd::Next, this, 8, kButtonRow, 30, "~N~ext");
  new (std::nothrow) Button(cmd::Prev, this, 8, kButtonRow, 40, "~P~rev");
  new (std::nothrow) Button(cmd::Add, this, 8, kButtonRow, 50, "~A~dd");
  selectById(cmd::Cancel);

  if (formats_ == nullptr || format_ == nullptr) return;
  if (formats_->top() == kEngineOk) {
    format_->Attach(formats_);
  } else {
    formats_->environment().setErrorCode(0);
    // Posted, not called, so the blank record is added once the dialog handles its messages. The
    // format is on no record yet, so handleCommand skips the checks and goes straight to move.
    postMessage(std::make_unique<CommandMsg>(cmd::Add, this));
  }
}

bool LabelLayoutDialog::isA(std::string_view name) const {
  return name == "LabelLayoutDialog" || ModalDialog::isA(name);
}

void LabelLayoutDialog::loadFields() {
  if (format_ == nullptr) return;
  // One message serves all entries; it carries the group number that the format's fields were
  // built with.
  DataBMsg load(dataop::Load, format_->GroupNumber(), -1, this);
  broadcast(load);
}

void LabelLayoutDialog::storeFields() {
  if (format_ == nullptr) return;
  DataBMsg store(dataop::Store, format_->GroupNumber(), -1, this);
  broadcast(store);
}

bool LabelLayoutDialog::handleCommand(CommandMsg& m) {
  const int16_t command = m.command();
  if (command != cmd::Next && command != cmd::Prev && command != cmd::Add) {
    return ModalDialog::handleCommand(m);
  }
  // Without a table or format the command is still reported as handled and does nothing.
  if (format_ == nullptr || formats_ == nullptr) return true;
  // A format on a record is checked and written before the move; an empty
  // table has none yet.
  if (format_->RecordNumber() > 0) {
    storeFields();
    switch (validate()) {
      case 0:
        // Must come before move, whose Attach replaces the values in the object.
        format_->Save();
        break;
      case cmd::Cancel:
        postMessage(std::make_unique<CommandMsg>(cmd::Cancel, this));
        return true;
      // storeFields has already put the refused values into the object, so the record is read back
      // before the entries are refilled. With 9 labels of 30 across, 270 columns fail and the
      // entry returns to the stored count.
      default: {
        // validate put the focus on the entry; reloading keeps it there.
        format_->Reload();
        loadFields();
        return true;
      }
    }
  }
  move(command);
  return true;
}

void LabelLayoutDialog::move(int16_t command) {
  const int32_t current = format_->RecordNumber();
  int32_t wanted = current;
  if (command == cmd::Next || command == cmd::Prev) {
    const int32_t step = command == cmd::Next ? 1 : -1;
    // Past either end wanted stays at current: Next on record 3 of 3 would give 4, so record 3 is
    // read again.
    if (current > 0 && current + step >= 1 && current + step <= formats_->recordCount()) {
      wanted = current + step;
    }
  }
  int rc = kEngineOk;
  if (command == cmd::Add) {
    rc = formats_->appendBlank();
  } else if (wanted > 0) {
    rc = formats_->go(wanted);
  } else {
    rc = -1;  // no record to show
  }
  // After a failed step the format keeps the record it had, and the entries are refilled from it.
  if (rc == kEngineOk) format_->Attach(formats_);
  formats_->environment().setErrorCode(0);
  loadFields();
  if (command == cmd::Add && rc == kEngineOk) selectById(format_->name.elementId());
}

int16_t LabelLayoutDialog::run() {
  loadFields();
  for (;;) {
    // Unlike handleCommand, this path does not call storeFields, so the entries must be in the
    // format by the time the base returns Ok.
    const int16_t result = ModalDialog::run();
    if (result != cmd::Ok) return result;
    const int16_t outcome = validate();
    if (outcome == 0) {
      if (format_ != nullptr) format_->Save();
      return cmd::Ok;
    }
    // On -1 the loop runs the dialog again without loadFields, which is why the typed values stay
    // on screen here.
    if (outcome == cmd::Cancel) return cmd::Cancel;
  }
}

int16_t LabelLayoutDialog::validate() {
  if (format_ == nullptr || format_->table() == nullptr) return 0;
  int16_t outcome = 0;
  int16_t focus = 0;
  // Every problem gets its message, even after a Cancel; the last answer alone decides the
  // outcome.
  for (const LabelProblem& p : labelLayoutProblems(format_->geometry())) {
    markDirty();
    paint();
    const int16_t answer = messageBox(this, p.message, kTitle, buttons::Ok | buttons::Cancel);
    // Any answer other than Ok counts as Cancel.
    outcome = answer == cmd::Ok ? int16_t{-1} : int16_t{cmd::Cancel};
    focus = p.field;
  }
  // The focus moves once, after the last message. Top 25 with left 80 shows two messages and ends
  // on OFFS_LFT.
  if (outcome == -1) {
    if (const DataField* f = format_->FindField(focus)) selectById(f->elementId());
  }
  return outcome;
}

}  // namespace quillon
