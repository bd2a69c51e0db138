// Record lists: the record commands (Update, New, Delete) and loading the
// record behind a row.
#include <algorithm>

#include "data/data_result.h"
#include "data/db_object.h"
#include "tables/db_object_array.h"
#include "tables/dbf_dialog.h"
#include "tables/engine_error_scope.h"
#include "tui/message_box.h"
#include "xbase/table.h"

namespace quillon {

namespace {
constexpr char kUpdateTitle[] = "Update Record";
constexpr char kAppendTitle[] = "Append Record";
}  // namespace

int16_t DbObjectArray::goToRow(int32_t row) {
  if (table_ == nullptr || work_ == nullptr) return -1;
  EngineErrorScope scope(table_);
  const int32_t record = recordNumberAt(row);
  // A row outside the list gives -1 and fails the first test. The second catches a list older than
  // a pack: row 2 may still hold record 5 when the table has 3.
  if (record < 1 || record > table_->recordCount()) return -1;
  int rc = table_->go(record);
  if (rc == kEngineOk) rc = work_->Attach(table_);
  // Clamped before narrowing, since a plain cast would turn 65536 into 0, which callers read as
  // success.
  if (rc != kEngineOk) return static_cast<int16_t>(std::clamp(rc, -0x8000, 0x7FFF));
  current_ = record;
  return 0;
}

bool DbObjectArray::editRow(int32_t row) {
  if (goToRow(row) != 0) return false;
  EngineErrorScope scope(table_);
  if (work_->Lock() != kEngineOk) {
    messageBox(parentWindow(), "Could not acquire lock", kUpdateTitle, buttons::Ok);
    return false;
  }
  bool changed = false;
  if (std::unique_ptr<DbfDialog> dialog = createEditDialog()) {
    if (dialog->run() == cmd::Ok) {
      reselect();
      changed = true;
    } else {
      work_->Reload();
    }
  } else {
    messageBox(parentWindow(), "Dialog creation error", kUpdateTitle, buttons::Ok);
  }
  // Reached on saved, cancelled and no-dialog paths alike; a return added above it would leave the
  // record locked.
  work_->Unlock();
  return changed;
}

int32_t DbObjectArray::appendRecord() {
  if (table_ == nullptr) return -1;
  EngineErrorScope scope(table_);
  std::unique_ptr<DbObject> record = GetTempObject();
  if (record == nullptr) {
    messageBox(parentWindow(), "GetTempObject() error", kAppendTitle, buttons::Ok);
    return -1;
  }
  // Declared after record, so it is destroyed first and never outlives the object it edits.
  std::unique_ptr<DbfDialog> dialog = createNewDialog(record.get());
  if (dialog == nullptr) {
    messageBox(parentWindow(), "Dialog creation error", kAppendTitle, buttons::Ok);
    return -1;
  }
  if (record->SetAppend(table_) != kEngineOk) {
    messageBox(parentWindow(), "SetAppend() error", kAppendTitle, buttons::Ok);
    return -1;
  }
  if (dialog->run() != cmd::Ok) return -1;
  reselect();
  const int32_t added = record->RecordNumber();
  // The rebuild may have moved every row, so the new record is found by number. With rows 2, 6, 3,
  // 5, 1 and added 6, the answer is 1.
  for (int32_t row = 0; row < rowCount(); ++row) {
    if (recordNumberAt(row) == added) return row;
  }
  return rowCount();
}

bool DbObjectArray::deleteRow(int32_t row) {
  if (goToRow(row) != 0) return false;
  EngineErrorScope scope(table_);
  // Read from the record goToRow has just loaded, not from the list, which may predate the mark.
  // An already deleted record makes mark false, and the question is skipped.
  const bool mark = !work_->IsDeleted();
  if (mark && messageBox(parentWindow(), "Delete selected record?", "Are you sure",
                         buttons::Yes | buttons::No) != cmd::Yes) {
    return false;
  }
  work_->SetDeleted(mark);
  const int rc = work_->Save();
  if (rc != kEngineOk && rc != kNothingToSave) {
    // The engine has shown the failure; drop the change so that the next
    // load of the work object does not try the write again.
    work_->Reload();
    reselect();
    return false;
  }
  reselect();
  return true;
}

}  // namespace quillon
