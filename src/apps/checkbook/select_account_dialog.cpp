/*
 * Lets the user walk, edit and extend the accounts table through one Account record that the
 * caller shares with the dialog. The constructor binds the record and loads the entries. Select,
 * Next, Prev and Add then go through storeAndCheck before they act, while other commands, Cancel
 * included, go straight to the base dialog without storing. Entries and record exchange data only
 * by broadcast, so after the record moves a Load must follow.
 */
#include "apps/checkbook/select_account_dialog.h"

#include <memory>

#include "apps/checkbook/account.h"
#include "data/data_result.h"
#include "tui/button.h"
#include "tui/cell.h"
#include "tui/data_msg.h"
#include "tui/message_box.h"
#include "tui/text_entry_field.h"
#include "xbase/table.h"

namespace quillon {
namespace {
constexpr const char* kTitle = "Select Account";
constexpr int16_t kButtonWidth = 8;
}  // namespace

SelectAccountDialog::SelectAccountDialog(WinContainer* owner, Table& table, Account& record)
    : ModalDialog(owner, kRows, kColumns, 0, 0), table_(&table), record_(&record) {
  centreOn(owner, kRows, kColumns, top_, left_);
  drawFrame(box::DoubleH, box::DoubleV);
  writeAt(1, 2, "Account Id:", attribute());
  writeAt(1, 16, "Account Description:", attribute());
  new TextEntryField(this, 1, 13, 2, 2, &record.IdField());
  new TextEntryField(this, 1, 41, 2, 16, &record.DescriptionField());
  new Button(cmd::Ok, this, kButtonWidth, 4, 2, "~S~elect");
  new Button(cmd::Cancel, this, kButtonWidth, 4, 12, "~C~ancel");
  new Button(cmd::Next, this, kButtonWidth, 4, 30, "~N~ext");
  new Button(cmd::Prev, this, kButtonWidth, 4, 40, "~P~rev");
  new Button(cmd::Add, this, kButtonWidth, 4, 50, "~A~dd");

  // A non-zero result from top() skips Attach. The Add is queued, not run here, so that it is
  // handled after the Load and the focus on Next below and leaves the focus on the identifier.
  if (table.top() != 0 || record.Attach(&table) != 0) {
    postMessage(std::make_unique<CommandMsg>(cmd::Add, this));
  }
  broadcastData(dataop::Load);
  selectById(cmd::Next);
}

bool SelectAccountDialog::isA(std::string_view name) const {
  return name == "SelectAccountDialog" || ModalDialog::isA(name);
}

bool SelectAccountDialog::handleCommand(CommandMsg& m) {
  switch (m.command()) {
    case cmd::Ok:
      if (!storeAndCheck()) return true;
      // storeAndCheck lets an unbound record pass, so it has to be told apart here.
      if (!record_->IsValid()) {
        // Nothing was loaded or added: there is no account to answer.
        postMessage(std::make_unique<CommandMsg>(cmd::Cancel, this));
        return true;
      }
      return ModalDialog::handleCommand(m);
    case cmd::Next:
    case cmd::Prev:
      // The Load follows even when the check failed or there was no record to move to, so the
      // entries match whatever the record now holds.
      if (storeAndCheck()) step(m.command() == cmd::Next ? 1 : -1);
      broadcastData(dataop::Load);
      return true;
    case cmd::Add:
      if (storeAndCheck()) add();
      broadcastData(dataop::Load);
      return true;
    default:
      return ModalDialog::handleCommand(m);
  }
}

bool SelectAccountDialog::storeAndCheck() {
  broadcastData(dataop::Store);
  if (!record_->IsValid()) return true;
  int16_t controlId = 0;
  if (const char* problem = record_->ErrorText(&controlId)) {
    if (messageBox(this, problem, kTitle, buttons::Ok | buttons::Cancel) == cmd::Ok) {
      selectById(controlId);
      return false;
    }
    // For a record still being added, this leaves nothing bound, and a Select in progress then
    // ends as cancelled.
    record_->Reload();
    return true;
  }
  const int rc = record_->Save();
  // An unchanged record is no failure; otherwise Next could not pass over a record without an
  // edit.
  return rc == 0 || rc == kNothingToSave;
}

void SelectAccountDialog::step(int32_t by) {
  // Moves by record number, not by a tag. At record 1 of 3, Prev gives 0 and Next from 3 gives 4;
  // both are out of range and leave the record where it is.
  const int32_t target = record_->RecordNumber() + by;
  if (target < 1 || target > table_->recordCount()) return;
  if (table_->go(target) == 0) record_->Attach(table_);
}

void SelectAccountDialog::add() {
  // Nothing is written yet: the new record reaches the table when a later command passes
  // storeAndCheck.
  if (record_->SetAppend(table_) == 0) selectById(record_->IdField().elementId());
}

void SelectAccountDialog::broadcastData(uint8_t operation) {
  DataBMsg m(operation, record_->GroupNumber(), -1);
  broadcast(m);
}

}  // namespace quillon
