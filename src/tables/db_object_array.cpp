// Record lists: selection, sort order, query and row texts. The record
// commands are in db_object_array_commands.cpp.
#include "tables/db_object_array.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/data_field.h"
#include "data/db_object.h"
#include "tables/engine_error_scope.h"
#include "xbase/table.h"
#include "xbase/table_expression.h"
#include "xbase/index.h"

namespace quillon {

namespace {
constexpr int kColumnGap = 2;
constexpr int16_t kMaxTemplateValue = 32;  // characters of a value shown through a template
}  // namespace

DbObjectArray::DbObjectArray(WinContainer* parent, DbObject* work, Table* table)
    : DbObjArray(parent), work_(work), table_(table) {
  displayFields_.reserve(8);
  // During construction the virtual resetTotals and accumulate reached from reselect are this
  // class's empty ones, so a subclass that keeps totals has them filled only by a later reselect.
  if (table_ != nullptr) {
    table_->environment().setErrorCode(0);
    sortTag_ = table_->previousTag(nullptr);
    // Not virtual here: a subclass is not built yet.
    DbObjectArray::reselect();
  }
}

// No reselect here: it would walk the table for a list that is going away.
DbObjectArray::~DbObjectArray() { clearQuery(false); }

bool DbObjectArray::isA(std::string_view name) const {
  return name == "DbObjectArray" || DbObjArray::isA(name);
}

// The text lies in line_ and is overwritten by the next call. Reading a row moves the table to its
// record. Null means no table; a bad index or a failed read gives an empty text.
const char* DbObjectArray::rowText(int32_t index) {
  if (table_ == nullptr) return nullptr;
  EngineErrorScope scope(table_);
  // Added on first use, because the constructor could not reach a subclass's setDefaultFields.
  if (displayFields_.empty()) setDefaultFields();
  line_[0] = '\0';
  if (index < 0 || index >= rowCount_) return line_;
  if (table_->go(records_[static_cast<size_t>(index)]) != kEngineOk) return line_;
  formatRow();
  return line_;
}

void DbObjectArray::formatRow() {
  readCurrent(*table_);
  // Invariant: out + room is the end of line_.
  char* out = line_;
  // room counts the ending 0 as well, which is why the loop needs more than 1 left.
  int room = kLineSize;
  if (hasMarkerColumn()) {
    *out++ = static_cast<char>(markerChar());
    room = kLineSize - 1;
  }
  const size_t count = displayFields_.size();
  for (size_t k = 0; k < count && room > 1; ++k) {
    DataField* field = displayFields_[k];
    int width = 0;
    int written = 0;
    if (TemplateRef shape = field->templateRef()) {
      width = shape->size();
      if (width < room) {
        char raw[kMaxTemplateValue + 1];
        field->GetString(raw, sizeof raw);
        const std::string shown = shape->format(raw);
        written = std::min(static_cast<int>(shown.size()), width);
        std::memcpy(out, shown.data(), static_cast<size_t>(written));
      }
    } else {
      width = std::max<int>(field->InputLength(), 0);
      // GetString may fill all the room, not just the column; text beyond width is cut below and
      // overwritten by what follows.
      written = std::clamp<int>(field->GetString(out, static_cast<int16_t>(room)), 0, room - 1);
    }
    // A byte 0 in a column would end the row early: show it as a blank.
    std::replace(out, out + written, '\0', ' ');
    // The field does not fit together with the ending 0, so the row stops here. A plain field
    // keeps what was written; a templated one was not written at all.
    if (room <= width) {
      out += written;
      break;
    }
    written = std::min(written, width);
    // Blanks keep the columns aligned: "Cara" in a field 10 wide gets 6, and after the gap of 2
    // the next field starts at offset 12.
    std::memset(out + written, ' ', static_cast<size_t>(width - written));
    out += width;
    room -= width;
    if (k + 1 < count && room > kColumnGap) {
      std::memset(out, ' ', kColumnGap);
      out += kColumnGap;
      room -= kColumnGap;
    }
  }
  *out = '\0';
}

const char* DbObjectArray::statusText() {
  if (table_ == nullptr) return nullptr;
  std::snprintf(status_, sizeof status_, "%ld of %ld records selected",
                static_cast<long>(rowCount_), static_cast<long>(table_->recordCount()));
  return status_;
}

// It is the sending list that moves to the row, not this one; other kinds of sender are ignored.
bool DbObjectArray::onRowNotice(ListSource* sender, int32_t row) {
  if (sender != nullptr && sender->isA("DbObjectArray")) {
    static_cast<DbObjectArray*>(sender)->goToRow(row);
  }
  return false;
}

// Walks the table in tag order and overwrites records_ in place, so setChanged is called only
// where a row differs. The answer is the code that ended the walk, hence not kEngineOk even after
// a full pass.
int DbObjectArray::reselect() {
  if (table_ == nullptr) return -1;
  EngineErrorScope scope(table_);
  table_->select(sortTag_);
  resetTotals();
  int rc = table_->top();
  size_t row = 0;
  while (rc == kEngineOk) {
    if (isSelected()) {
      const int32_t record = table_->recordNumber();
      if (row >= records_.size()) {
        records_.push_back(record);
        setChanged();
      } else if (records_[row] != record) {
        records_[row] = record;
        setChanged();
      }
      ++row;
      // Called while the table still stands on the selected record, so a subclass can add up its
      // columns.
      accumulate();
    }
    rc = table_->skip(1);
  }
  // The closing -1 is compared too, which is how a shorter list is noticed: after 4, 2, -1 a
  // selection of just 4 turns the 2 into -1.
  if (row >= records_.size()) {
    records_.push_back(-1);
    setChanged();
  } else if (records_[row] != -1) {
    records_[row] = -1;
    setChanged();
  }
  records_.resize(row + 1);
  rowCount_ = static_cast<int32_t>(row);
  return rc;
}

uint8_t DbObjectArray::markerChar() { return 7; }

void DbObjectArray::resetTotals() {}

void DbObjectArray::accumulate() {}

bool DbObjectArray::isSelected() {
  if (table_->deleted()) return false;
  if (!queryActive_ || query_ == nullptr) return true;
  bool value = false;
  // A record whose query cannot be evaluated stays in the list instead of vanishing.
  if (query_->evaluateLogical(&value) != kEngineOk) return true;
  return value;
}

void DbObjectArray::setSortTag(Tag* tag, bool reselectNow) {
  sortTag_ = tag;
  if (reselectNow) reselect();
}

// The old query is dropped before the new text is parsed, so a refused text leaves the list
// unfiltered; null just removes the query.
int DbObjectArray::setQuery(const char* text, bool reselectNow) {
  if (table_ == nullptr) return -1;
  clearQuery(false);
  int rc = 0;
  if (text != nullptr) {
    EngineErrorScope scope(table_);
    std::unique_ptr<TableExpression> parsed = table_->parse(text);
    rc = scope.code();
    if (parsed == nullptr) {
      // The error hook may have cleared the code it showed.
      if (rc == 0) rc = -1;
    } else if (rc == 0 && !parsed->expression().isLogical()) {
      // Refused here once, rather than reported again for every record.
      table_->environment().error(kErrExprResult, "Expecting logical result.", text);
      rc = kErrExprResult;
    } else if (rc == 0) {
      query_ = std::move(parsed);
      queryActive_ = true;
    }
  }
  if (reselectNow) reselect();
  return rc;
}

void DbObjectArray::clearQuery(bool reselectNow) {
  // Without an active query nothing happens, not even the reselect asked for.
  if (!queryActive_) return;
  query_.reset();
  queryActive_ = false;
  if (reselectNow) reselect();
}

void DbObjectArray::addDisplayField(DataField* field) {
  if (field != nullptr) displayFields_.push_back(field);
}

// The pointer belongs to the query and ends with it, at the next setQuery or clearQuery.
const char* DbObjectArray::queryText() const {
  return query_ != nullptr ? query_->source().c_str() : "";
}

int32_t DbObjectArray::recordNumberAt(int32_t row) const {
  if (row < 0 || row >= rowCount_) return -1;
  return records_[static_cast<size_t>(row)];
}

}  // namespace quillon
