/*
 * Gives record lists their defaults: the changed flag is handed over once per change, chosen and
 * moved rows are reported, and printing does nothing.
 */
#include "data/db_obj_array.h"

namespace quillon {

DbObjArray::DbObjArray(WinContainer* parent) : parent_(parent) {}

bool DbObjArray::isA(std::string_view name) const {
  return name == "DbObjArray" || ListSource::isA(name);
}

bool DbObjArray::takeChanged() {
  const bool was = changed_;
  changed_ = false;
  return was;
}

bool DbObjArray::wantsNotice(uint8_t kind) const {
  return kind == listnotice::Chosen || kind == listnotice::Moved;
}

bool DbObjArray::printRow(int32_t, RttiObject*) { return false; }

}  // namespace quillon
