/*
 * Reads and writes one column directly in the table's record buffer, while new memo text waits in
 * the table's pendingMemo_. Changes call beginChange() before they touch either. assign() and
 * setMemo() hand over to each other by field type, and memo() prefers pending text to the stored
 * one.
 */
#include "xbase/field.h"

#include <cstring>

#include "xbase/engine_result.h"
#include "xbase/expr_number.h"
#include "xbase/table.h"

namespace quillon {

// A view into the buffer, not a copy: later writes to the record show through it.
std::string_view Field::text() const {
  return {table_->record_.data() + info_.offset, static_cast<size_t>(info_.length)};
}

void Field::assign(std::string_view value) {
  if (info_.type == 'M') {
    setMemo(value);
    return;
  }
  table_->beginChange();
  char* dst = table_->record_.data() + info_.offset;
  size_t length = static_cast<size_t>(info_.length);
  size_t n = std::min(value.size(), length);
  // For "-3.5" in six bytes n is 4, so two blanks lead; overlong text loses its right end.
  bool rightAligned = (info_.type == 'N' || info_.type == 'F') && n < length;
  std::memset(dst, ' ', length);
  std::memcpy(dst + (rightAligned ? length - n : 0), value.data(), n);
}

void Field::assignDouble(double v) {
  std::string text;
  formatStr(v, info_.length, info_.decimals, &text);
  assign(text);
}

double Field::value() const { return numberFromText(text()); }

bool Field::isTrue() const {
  char c = table_->record_[info_.offset];
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

int Field::memo(std::string* out) const {
  out->clear();
  if (info_.type != 'M') {
    out->assign(text());
    return kEngineOk;
  }
  auto it = table_->pendingMemo_.find(index_);
  if (it != table_->pendingMemo_.end()) {
    *out = it->second;
    return kEngineOk;
  }
  return table_->readMemo(info_.name, text(), out);
}

int Field::setMemo(std::string_view value) {
  if (info_.type != 'M') {
    assign(value);
    return kEngineOk;
  }
  if (!table_->memo_) return table_->report(kErrWrite, "Table has no memo file", info_.name);
  if (value.size() > kMaxMemoLength) return table_->report(kErrWrite, "Memo too long", info_.name);
  table_->beginChange();
  if (value.empty()) {
    table_->pendingMemo_.erase(index_);
    // Without blanking the reference, memo() would fall back to the stored text.
    std::memset(table_->record_.data() + info_.offset, ' ', info_.length);
  } else {
    table_->pendingMemo_[index_] = std::string(value);
  }
  return kEngineOk;
}

}  // namespace quillon
