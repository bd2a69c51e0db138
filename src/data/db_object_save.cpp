// Record objects: writing records, appending them and the record lock.
#include "data/data_result.h"
#include "data/db_object.h"
#include "xbase/table.h"

namespace quillon {

int DbObject::Save() {
  TakeError();  // an older pending code is not this save's
  if (table_ == nullptr) return kNotBound;
  if (!IsChanged()) return kNothingToSave;
  if (recordNumber_ == 0) return AppendNew();
  if (int rc = table_->go(recordNumber_)) return rc;
  if (int rc = StoreFields(); rc < 0) {
    MarkChanged();
    return rc;
  }
  const int rc = WriteRecord();
  if (rc != 0) MarkChanged();  // nothing was written: the next save tries again
  return rc;
}

int DbObject::WriteRecord() {
  if (locked_) return Unlock();
  // The engine writes a changed record when its lock is released; without
  // a lock of ours the write is asked for the same way, so that a refused
  // write is this save's result and not lost at the table's next move.
  return table_->unlockRecord();
}

int DbObject::StoreFields() {
  if (table_ == nullptr) return kNotBound;
  if (deleted_) {
    table_->deleteRecord();
  } else {
    table_->recall();
  }
  int result = 0;
  for (DataField* f : fields_) {
    result = f->Store(*table_);
    if (result != 0) break;
  }
  // The fields stored before the failure must not reach the file with the
  // table's next move: a refused or cancelled edit would be partly saved.
  if (result < 0) table_->revert();
  changed_ = false;
  return result;
}

int DbObject::AppendNew() {
  if (table_ == nullptr) return kNotBound;
  // appendStart first writes what the table holds pending; if that fails
  // no append was started and the buffer is not ours to fill.
  if (int rc = table_->appendStart()) return rc;
  deleted_ = false;
  MarkChanged();
  table_->blank();
  if (int rc = StoreFields(); rc < 0) {
    MarkChanged();
    return rc;  // StoreFields dropped the unfinished append
  }
  if (int rc = table_->append()) {
    // Refused (20 from a unique tag) or failed: still a new record.
    MarkChanged();
    return rc;
  }
  locked_ = true;
  recordNumber_ = table_->recordNumber();
  return Unlock();
}

int DbObject::Lock() {
  if (table_ == nullptr || recordNumber_ <= 0) return kErrNothingToLock;
  const int rc = table_->lockRecord(recordNumber_);
  if (rc == 0) locked_ = true;
  return rc;
}

int DbObject::Unlock() {
  if (!locked_) return 0;
  const int rc = table_ ? table_->unlockRecord() : 0;
  if (rc == 0) locked_ = false;
  return rc;
}

}  // namespace quillon
