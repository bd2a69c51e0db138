/*
 * Runs a record edit dialog until the record is saved or the user gives up. Fields are loaded by a
 * broadcast to the dialog's data group; on Ok the record is checked, then written, and either
 * failure shows a message and resumes the dialog with the typed values. Callers can therefore take
 * Ok to mean that nothing is left to write.
 */
#include "tables/dbf_dialog.h"

#include <cstdio>

#include "data/data_result.h"
#include "data/db_object.h"
#include "tui/data_msg.h"
#include "tui/message_box.h"

namespace quillon {

DbfDialog::DbfDialog(WinContainer* parent, int16_t rows, int16_t columns, const char* title,
                     int16_t dataGroup, DbObject* record)
    : ModalDialog(parent, rows, columns, 0, 0),
      dataGroup_(dataGroup),
      record_(record),
      buttonRow_(static_cast<int16_t>(rows - 3)) {
  centreOn(parent, rows, columns, top_, left_);
  setTitle(title);
  drawFrame(box::DoubleH, box::DoubleV);
}

bool DbfDialog::isA(std::string_view name) const {
  return name == "DbfDialog" || ModalDialog::isA(name);
}

void DbfDialog::loadFields() {
  DataBMsg load(dataop::Load, dataGroup_, -1, this);
  broadcast(load);
}

bool DbfDialog::handleCommand(CommandMsg& m) {
  if (ModalDialog::handleCommand(m)) return true;
  if (m.command() != cmd::Undo) return false;
  // Re-reading a new record would discard it: only its fields come back.
  if (record_ != nullptr && record_->RecordNumber() != 0) record_->Reload();
  // Runs after the re-read, so the fields show the stored values.
  loadFields();
  return true;
}

void DbfDialog::showAgain() {
  markDirty();
  paint();
}

int16_t DbfDialog::run() {
  loadFields();
  for (;;) {
    const int16_t result = ModalDialog::run();
    if (result != cmd::Ok) return result;
    if (record_ == nullptr) return cmd::Cancel;  // nothing to write
    int16_t focus = 0;
    if (const char* problem = record_->ErrorText(&focus)) {
      showAgain();
      messageBox(this, problem, title(), buttons::Ok);
      // ErrorText also named the field at fault; the next round starts there.
      selectById(focus);
      continue;
    }
    const int rc = record_->Save();
    if (rc == 0 || rc == kNothingToSave) return cmd::Ok;
    // At most 31 characters and a terminator, even for the longest int.
    char text[48];
    std::snprintf(text, sizeof text, "Error %d saving object", rc);
    showAgain();
    messageBox(this, text, title(), buttons::Ok);
  }
}

}  // namespace quillon
